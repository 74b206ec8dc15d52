#pragma once
// Destroys every live world (last created first), releases them and puts the world manager's
// state back as a fresh process has it: the login world current, no default world, nothing
// built, no pending before-logic action.
namespace testsupport {

void ResetWorlds();

}  // namespace testsupport
