#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

using engine::make;
using engine::Ptr;
using engine::Ref;
using engine::Weak;

namespace {

struct Counted : Ref {
  explicit Counted(std::atomic<int>* destroyed) : destroyed_(destroyed) {}
  ~Counted() override { destroyed_->fetch_add(1); }
  int value = 42;
  std::atomic<int>* destroyed_;
};

struct Initialised : Ref {
  explicit Initialised(bool ok) : ok_(ok) {}
  bool init() {
    ++initCalls;
    return ok_;
  }
  int initCalls = 0;
  bool ok_;
};

// Takes a weak handle to itself while it is being destroyed and leaves it behind.
struct WeakInDestructor : Ref {
  explicit WeakInDestructor(Weak<Ref>* out) : out_(out) {}
  ~WeakInDestructor() override { *out_ = Weak<Ref>(static_cast<Ref*>(this)); }
  Weak<Ref>* out_;
};

}  // namespace

TEST(RefOwnership, MakeAdoptsTheFirstReferenceAndHandlesCount) {
  std::atomic<int> destroyed{0};
  Ptr<Counted> a = make<Counted>(&destroyed);
  EXPECT_EQ(a->referenceCount(), 1);
  {
    Ptr<Counted> b = a;
    Ptr<Ref> base = a;
    EXPECT_EQ(a->referenceCount(), 3);
  }
  EXPECT_EQ(a->referenceCount(), 1);
  Ptr<Counted> moved = std::move(a);
  EXPECT_FALSE(a);
  EXPECT_EQ(moved->referenceCount(), 1);
  moved.reset();
  EXPECT_EQ(destroyed.load(), 1);
}

TEST(RefOwnership, AdoptTakesOverTheInitialReference) {
  std::atomic<int> destroyed{0};
  Ptr<Counted> p = Ptr<Counted>::adopt(new Counted(&destroyed));
  EXPECT_EQ(p->referenceCount(), 1);
  p.reset();
  EXPECT_EQ(destroyed.load(), 1);
}

TEST(RefOwnership, CreateRunsInitAndAnswersNullWhenItFails) {
  Ptr<Initialised> ok = engine::create<Initialised>(true);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->initCalls, 1);
  EXPECT_EQ(ok->referenceCount(), 1);
  EXPECT_FALSE(engine::create<Initialised>(false));
}

TEST(RefWeak, LocksWhileAliveAndAnswersNullAfterDeath) {
  std::atomic<int> destroyed{0};
  Ptr<Counted> strong = make<Counted>(&destroyed);
  Weak<Counted> weak = strong;
  Weak<Ref> base = weak;
  ASSERT_TRUE(weak.lock());
  EXPECT_EQ(weak.lock()->value, 42);
  EXPECT_FALSE(weak.expired());
  strong.reset();
  EXPECT_EQ(destroyed.load(), 1);
  EXPECT_FALSE(weak.lock());
  EXPECT_FALSE(base.lock());
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(Weak<Counted>().lock());
}

TEST(RefWeak, AHandleTakenDuringDestructionNeverLocks) {
  Weak<Ref> leftBehind;
  make<WeakInDestructor>(&leftBehind).reset();
  EXPECT_FALSE(leftBehind.lock());  // the object's memory is gone: must not be touched
}

// The last strong handle is dropped on one thread while another keeps locking the weak
// one: every lock either gets a live object or null, and each object dies exactly once.
TEST(RefWeak, LockRacingTheLastReleaseIsSafe) {
  constexpr int kRounds = 300;
  std::atomic<int> destroyed{0};
  for (int round = 0; round < kRounds; ++round) {
    Ptr<Counted> strong = make<Counted>(&destroyed);
    const Weak<Counted> weak = strong;
    std::atomic<bool> started{false};
    std::thread locker([&] {
      started = true;
      for (int i = 0; i < 200; ++i) {
        if (Ptr<Counted> p = weak.lock()) {
          EXPECT_EQ(p->value, 42);
        }
      }
    });
    while (!started) std::this_thread::yield();
    strong.reset();
    locker.join();
    EXPECT_FALSE(weak.lock());
  }
  EXPECT_EQ(destroyed.load(), kRounds);
}

// The weak block is made on first use: threads that take the first weak handles at the same
// moment end up sharing one, and every handle expires with the object.
TEST(RefWeak, FirstHandlesTakenOnManyThreadsAtOnceShareOneBlock) {
  constexpr int kThreads = 8, kRounds = 50;
  for (int round = 0; round < kRounds; ++round) {
    std::atomic<int> destroyed{0};
    Ptr<Counted> strong = make<Counted>(&destroyed);
    std::vector<Weak<Counted>> handles(kThreads);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        while (!go) std::this_thread::yield();
        handles[static_cast<size_t>(t)] = strong;
        EXPECT_TRUE(handles[static_cast<size_t>(t)].lock());
      });
    }
    go = true;
    for (std::thread& t : threads) t.join();
    for (const Weak<Counted>& h : handles) EXPECT_EQ(h.control().get(), handles.front().control().get());
    strong.reset();
    EXPECT_EQ(destroyed.load(), 1);
    for (const Weak<Counted>& h : handles) EXPECT_TRUE(h.expired());
  }
}
