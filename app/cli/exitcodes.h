#pragma once
// Exit statuses of leddot-cli, so scripts can tell a typo from a failed operation.

namespace led::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // bad input or an operation that failed
inline constexpr int kExitUsage = 2;  // the command line itself is wrong

} // namespace led::cli
