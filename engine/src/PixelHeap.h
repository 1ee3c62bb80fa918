// The heap under the renderer's pixels. A software GL (Mesa's llvmpipe, the only one a machine
// without a graphics card has) keeps every texture's pixels in blocks of this process's heap,
// so the textures made and destroyed all through a session (labels, pictures, resampled copies)
// shape its resident memory. Blocks from 64 KiB on (pictures, large labels) get mappings of
// their own, handed back whole when the texture goes: in the shared heap, blocks of pictures
// let go leave holes that smaller blocks keep from being handed back. Smaller ones (most
// labels) share the heap, whose free pages go back to the system once enough of them were freed
// since the last time (a trim walks the whole heap, so not after every texture). glibc only;
// elsewhere both calls do nothing. Main thread.
#pragma once
#include <cstddef>

namespace engine::pixel_heap {

// Blocks from this size on get a mapping of their own.
inline constexpr size_t kOwnMappingBytes = 64u << 10;
// Bytes of smaller blocks freed before their pages are handed back.
inline constexpr size_t kTrimAfterBytes = 1u << 20;

// Before the first texture is made.
void keepLargeBlocksApart();
// A texture of `bytes` pixel bytes was destroyed.
void freed(size_t bytes);

}  // namespace engine::pixel_heap
