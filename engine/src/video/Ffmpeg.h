// The video module's FFmpeg side, gathered into its table by Module.cpp.
#pragma once
#include <memory>
#include <string>

#include "VideoModule.h"

namespace engine::video {

std::string h264EncoderName(const std::string& wanted);
std::unique_ptr<Encoder> makeEncoder();
std::unique_ptr<Decoder> makeDecoder();

}  // namespace engine::video
