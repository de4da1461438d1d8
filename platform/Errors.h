#pragma once
// The framework errors the program can meet, as C++ exceptions.
#include <stdexcept>
#include <string>

namespace platform {

struct FrameworkError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An object was used that does not exist (a nil reference).
struct NilObjectException : FrameworkError {
  explicit NilObjectException(const std::string& what = "nil object") : FrameworkError(what) {}
};

// A dictionary was asked for a key it does not hold.
struct KeyNotFoundException : FrameworkError {
  explicit KeyNotFoundException(const std::string& what = "key not found") : FrameworkError(what) {}
};

// An object was taken as a class it is not.
struct IllegalCastException : FrameworkError {
  explicit IllegalCastException(const std::string& what = "illegal cast") : FrameworkError(what) {}
};

// A window, control or menu was touched off the main thread.
struct ThreadAccessingUIException : FrameworkError {
  explicit ThreadAccessingUIException(const std::string& what = "UI touched off the main thread")
      : FrameworkError(what) {}
};

// Throws NilObjectException when p is null; returns p otherwise.
template <typename P>
P& Need(P& p, const char* what = "nil object") {
  if (!p) throw NilObjectException(what);
  return p;
}

// Throws ThreadAccessingUIException unless called on the GUI thread.
void RequireMainThread();

}  // namespace platform
