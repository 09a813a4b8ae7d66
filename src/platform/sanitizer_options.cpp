// Options that every program of the sanitizer build starts with, however it is run: the tests, the driver, a
// soak.

#if defined(__SANITIZE_ADDRESS__)

// The address sanitizer's __tls_get_addr interceptor (in g++ up to 13) takes some dynamically allocated TLS
// blocks, the GL driver's among them, for ones it made itself; the leak check at exit then suspends every
// thread and its tracer reads a wild address ("Tracer caught signal 11") after the program has passed.
// Without the interceptor the leak check still sees every heap block; it only no longer scans those TLS
// blocks for pointers, and the game keeps no heap memory reachable only from there. Options in ASAN_OPTIONS
// still come after these.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}

#endif
