#pragma once
// A feature data holder: a plain object (not a scene component) that keeps a feature's message
// ids and the state its server pushes bring, and registers its handlers once per run, with the
// save flag, so that they outlive every connection reset.
namespace Devozaz {

class DataManagerInterface {
public:
    virtual ~DataManagerInterface() = default;
    virtual void InitNetWork() = 0;
};

} // namespace Devozaz
