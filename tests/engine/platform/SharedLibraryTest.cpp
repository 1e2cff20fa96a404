// Libraries opened at run time: what is found, and the empty answers for what is not.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

TEST(SharedLibrary, FindsFunctionsAndAnswersNullForWhatIsMissing) {
  void* math = SharedLibrary::open("libm.so.6", "test");
  ASSERT_NE(math, nullptr);
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(SharedLibrary::resolve(math, "cos", "test", cosine));
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

  EXPECT_FALSE(SharedLibrary::resolve(math, "no_such_function_here", "test", cosine));
  EXPECT_EQ(cosine, nullptr);
  EXPECT_EQ(SharedLibrary::open("libno-such-library.so.99", "test"), nullptr);
  EXPECT_EQ(SharedLibrary::function(nullptr, "cos", "test"), nullptr);
}

}  // namespace
}  // namespace engine
