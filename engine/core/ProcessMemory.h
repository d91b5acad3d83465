#pragma once
// ProcessMemory: how the process's heap is set up, for a quicker start.
//
// Fresh memory is what a start costs most: every 4 KiB page touched for the
// first time is a trip into the kernel (several microseconds on a virtual
// machine). So the app's main thread keeps what it frees and reuses it
// rather than returning it to the system and faulting it in again, takes
// large blocks from the heap rather than from fresh mappings, and has its
// first megabytes of heap in 2 MiB pages where the system offers them on
// request (one fault for 512 small pages). Worker threads grow their heaps
// once by a chunk rather than page by page (each growth is a system call
// that stops the other threads' page faults meanwhile).
//
// Each call is a no-op where it does not apply (other C libraries, the
// browser build, builds under the sanitizers, whose allocator is their own).

namespace Engine::ProcessMemory {

// The main thread's heap: once, first thing in main.
void PrepareMainHeap();

// A worker thread's heap: first thing on the thread.
void PrepareWorkerHeap();

}  // namespace Engine::ProcessMemory
