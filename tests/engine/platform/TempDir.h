/*
 * mkdtemp fills in the pattern's trailing X characters and creates that folder, SetUp keeps its
 * path in dir, and TearDown deletes the tree, dropping errors instead of throwing.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class TempDirTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "platformXXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = std::filesystem::path(pattern);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};
