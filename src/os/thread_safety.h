#pragma once

// Clang's thread-safety annotations: what a lock guards and which functions need it held, checked
// by clang's -Wthread-safety and empty for other compilers.
#if defined(__clang__)
#define TAV_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define TAV_THREAD_ATTRIBUTE(x)
#endif

#define CAPABILITY(x) TAV_THREAD_ATTRIBUTE(capability(x))
#define SCOPED_CAPABILITY TAV_THREAD_ATTRIBUTE(scoped_lockable)
#define GUARDED_BY(x) TAV_THREAD_ATTRIBUTE(guarded_by(x))
#define REQUIRES(...) TAV_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
#define ACQUIRE(...) TAV_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define RELEASE(...) TAV_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
#define TRY_ACQUIRE(...) TAV_THREAD_ATTRIBUTE(try_acquire_capability(__VA_ARGS__))
