// Member calls: a member function of a counted game object, the form in which screens hand callbacks to
// delayed calls, enter/exit completions and node effects. AsMember(&PSLogoScreen::LoadGame) turns a
// derived class's member function into the common form; the caller keeps the object alive (the delayed
// call retains it).
#pragma once

#include "base/Ref.h"

namespace engine {
class Node;
}

using MemberFunc = void (engine::Ref::*)();
using MemberFuncN = void (engine::Ref::*)(engine::Node*);
using MemberFuncND = void (engine::Ref::*)(engine::Node*, void*);
using MemberFuncO = void (engine::Ref::*)(engine::Ref*);

template <class C>
constexpr MemberFunc AsMember(void (C::*method)()) {
    return static_cast<MemberFunc>(method);
}
template <class C>
constexpr MemberFuncN AsMember(void (C::*method)(engine::Node*)) {
    return static_cast<MemberFuncN>(method);
}
template <class C>
constexpr MemberFuncND AsMember(void (C::*method)(engine::Node*, void*)) {
    return static_cast<MemberFuncND>(method);
}
template <class C>
constexpr MemberFuncO AsMember(void (C::*method)(engine::Ref*)) {
    return static_cast<MemberFuncO>(method);
}
