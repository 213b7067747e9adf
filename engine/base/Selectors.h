// Member-function callback types: a target object plus one of its member functions, the way the engine
// and the game name a callback that must keep its target alive. Derived member functions are cast with
// the macros below.
#pragma once

namespace engine {

class Node;
class Ref;

using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncND = void (Ref::*)(Node*, void*);
using SEL_CallFuncO = void (Ref::*)(Ref*);

} // namespace engine

#define schedule_selector(f) static_cast<::engine::SEL_SCHEDULE>(&f)
#define callfunc_selector(f) static_cast<::engine::SEL_CallFunc>(&f)
#define callfuncN_selector(f) static_cast<::engine::SEL_CallFuncN>(&f)
#define callfuncND_selector(f) static_cast<::engine::SEL_CallFuncND>(&f)
#define callfuncO_selector(f) static_cast<::engine::SEL_CallFuncO>(&f)
