#include "src/app/ClientMain.h"

int main(int argc, char** argv) { return Devozaz::ClientMain(argc, argv); }
