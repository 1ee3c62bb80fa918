// The video module's one exported function: its table of codecs.
#include "Ffmpeg.h"

extern "C" __attribute__((visibility("default"))) const engine::video::Module* engine_video_module() {
    static const engine::video::Module table{engine::video::kVersion, engine::video::h264EncoderName,
                                             engine::video::makeEncoder, engine::video::makeDecoder};
    return &table;
}
