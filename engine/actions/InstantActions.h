#pragma once
// Actions that happen at once: visibility, placement and call-backs.
//
// In a Sequence an instant action fires once when the sequence's time reaches it, even
// when one long frame carries the sequence past several children.
//
// Call-backs bound to a member function keep their object alive (a Ptr) for as long as
// the action exists, so no call reaches a freed object. An action stored for later in a
// member of the very object it calls would keep that object alive for ever: store such
// actions elsewhere, or not at all.

#include <any>
#include <concepts>
#include <functional>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class Show : public ActionInstant {
 public:
  static Ptr<Show> create();
  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;  // Hide
};

class Hide : public ActionInstant {
 public:
  static Ptr<Hide> create();
  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;  // Show
};

class ToggleVisibility : public ActionInstant {
 public:
  static Ptr<ToggleVisibility> create();
  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;  // another toggle
};

// Puts the target at `position` (points, parent space).
class Place : public ActionInstant {
 public:
  explicit Place(Vec2 position) : position_(position) {}
  static Ptr<Place> create(Vec2 position);
  void update(float t) override;
  Ptr<Action> clone() const override;

 protected:
  Vec2 position_;
};

// Calls a function. Reversed, it calls the same function (a reversed sequence still
// reaches its call-backs).
class CallFunc : public ActionInstant {
 public:
  using Function = std::function<void()>;
  explicit CallFunc(Function fn) : fn_(std::move(fn)) {}
  static Ptr<CallFunc> create(Function fn);
  // Binds `method` of `object`; the action keeps `object` alive.
  template <class T, class U>
    requires std::derived_from<T, U> && std::derived_from<T, Ref>
  static Ptr<CallFunc> create(T* object, void (U::*method)()) {
    if (!object || !method) return create(Function{});
    return create([keep = Ptr<T>(object), method] { (keep.get()->*method)(); });
  }

  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;

 protected:
  Function fn_;
};

// Calls a function with the action's target.
class CallFuncN : public ActionInstant {
 public:
  using Function = std::function<void(Node*)>;
  explicit CallFuncN(Function fn) : fn_(std::move(fn)) {}
  static Ptr<CallFuncN> create(Function fn);
  template <class T, class U>
    requires std::derived_from<T, U> && std::derived_from<T, Ref>
  static Ptr<CallFuncN> create(T* object, void (U::*method)(Node*)) {
    if (!object || !method) return create(Function{});
    return create([keep = Ptr<T>(object), method](Node* n) { (keep.get()->*method)(n); });
  }

  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;

 protected:
  Function fn_;
};

// Calls a function with the action's target and the data given at creation.
class CallFuncND : public ActionInstant {
 public:
  using Function = std::function<void(Node*, const std::any&)>;
  CallFuncND(Function fn, std::any data) : fn_(std::move(fn)), data_(std::move(data)) {}
  static Ptr<CallFuncND> create(Function fn, std::any data);
  template <class T, class U>
    requires std::derived_from<T, U> && std::derived_from<T, Ref>
  static Ptr<CallFuncND> create(T* object, void (U::*method)(Node*, const std::any&), std::any data) {
    if (!object || !method) return create(Function{}, std::move(data));
    return create([keep = Ptr<T>(object), method](Node* n, const std::any& d) { (keep.get()->*method)(n, d); },
                  std::move(data));
  }

  const std::any& data() const { return data_; }
  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;

 protected:
  Function fn_;
  std::any data_;
};

}  // namespace engine
