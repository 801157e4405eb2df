#pragma once
// BuffControl: the one shared buff engine of the battles: it adds, stacks, counts down,
// triggers, shows and removes the buffs of fighters.
namespace Devozaz {

class BuffControl {
public:
};

} // namespace Devozaz
