#pragma once
// Typed copies: clone() and reverse() answer Ptr<Action>; containers and eases keep their
// children as the narrower types they need. A copy of the wrong kind answers null.

#include "engine/actions/Action.h"

namespace engine {

template <class T>
Ptr<T> cloneAs(const T& action) {
  return dynamicPtrCast<T>(action.clone());
}

template <class T>
Ptr<T> reverseAs(const T& action) {
  return dynamicPtrCast<T>(action.reverse());
}

}  // namespace engine
