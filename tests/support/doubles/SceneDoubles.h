#pragma once
// Puts every recording double in place of its least form for the next scene built; the
// next static reset takes them out again.
namespace test {

void UseSceneDoubles();

}  // namespace test
