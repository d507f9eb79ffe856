// Runs a routine on a thread of its own with a small stack: a routine whose
// stack grows without bound (an interpreter whose tail calls became real
// calls) overflows it and brings the test down.
#pragma once

#include <pthread.h>

#include <cstddef>

namespace test_support {

// False when the thread could not be made or joined.
inline bool run_on_a_stack_of(std::size_t bytes, void (*routine)()) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_t thread;
    const bool started = pthread_attr_setstacksize(&attributes, bytes) == 0 &&
                         pthread_create(
                             &thread, &attributes,
                             [](void* r) -> void* {
                                 reinterpret_cast<void (*)()>(r)();
                                 return nullptr;
                             },
                             reinterpret_cast<void*>(routine)) == 0;
    pthread_attr_destroy(&attributes);
    return started && pthread_join(thread, nullptr) == 0;
}

}  // namespace test_support
