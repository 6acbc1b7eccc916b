#pragma once
// The standard coroutine types for the routines. The browser build's C++ library
// (emscripten 3.1's libc++) still ships them only as <experimental/coroutine>, which its
// clang accepts for C++20 coroutines; there the names the routines use are brought into
// std so that the routines read the same everywhere.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
