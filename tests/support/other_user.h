// Checks made as another user than the one running the tests (CI runs as
// root, and root passes every permission check): the body runs in a child
// process as the unprivileged user nobody, on a copy of the test's state,
// and its failed checks fail the test.
#pragma once
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>

namespace zent::testing {

constexpr uid_t kOtherUid = 65534;  // nobody
constexpr gid_t kOtherGid = 65534;  // nogroup

inline void AsOtherUser(const std::function<void()>& body) {
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t child = fork();
  ASSERT_GE(child, 0) << "fork failed";
  if (child == 0) {
    int code = 0;
    if (setgroups(0, nullptr) != 0 || setresgid(kOtherGid, kOtherGid, kOtherGid) != 0 ||
        setresuid(kOtherUid, kOtherUid, kOtherUid) != 0) {
      code = 3;
    } else {
      try {
        body();
      } catch (const std::exception& e) {
        ADD_FAILURE() << "exception as another user: " << e.what();
      } catch (...) {
        ADD_FAILURE() << "exception as another user";
      }
      code = ::testing::Test::HasFailure() ? 1 : 0;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
  EXPECT_NE(WEXITSTATUS(status), 3) << "could not become user " << kOtherUid;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "checks made as another user failed (above)";
}

}  // namespace zent::testing
