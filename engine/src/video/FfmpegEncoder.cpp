// The MP4 writer of the video module: FFmpeg's H.264 (libx264 where it is) and AAC encoders.
#include "Ffmpeg.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <vector>

namespace engine::video {
namespace {

std::string avText(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// A named encoder is taken only if it exists and makes H.264. There is no fallback for a wrong
// name: the answer is null, and open() fails on it.
const AVCodec* findH264(const std::string& wanted) {
    if (!wanted.empty()) {
        const AVCodec* c = avcodec_find_encoder_by_name(wanted.c_str());
        return c && c->id == AV_CODEC_ID_H264 ? c : nullptr;
    }
    if (const AVCodec* c = avcodec_find_encoder_by_name("libx264")) return c;
    // Hardware encoders need a device and fail at open; any software one found by id will do.
    return avcodec_find_encoder(AV_CODEC_ID_H264);
}

// Call open() first, then addFrame() and addAudio() as material arrives, then finish(). A call
// that fails returns false with the reason in `error`.
class FfmpegEncoder final : public Encoder {
public:
    FfmpegEncoder();
    ~FfmpegEncoder() override;  // closes without finishing: the file is left as it is
    bool open(const VideoEncoderSettings& settings, std::string& error) override;
    bool addFrame(const uint8_t* bgra, int width, int height, int pitch, int64_t index,
                  std::string& error) override;
    bool addAudio(const int16_t* samples, int frames, std::string& error) override;
    bool finish(std::string& error) override;
    int64_t framesWritten() const override;
    double videoSeconds() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace

// Owns the FFmpeg objects of one recording. open() may stop at any step, so a pointer still null
// means that step was not reached, and the destructor copes with any such mix.
struct FfmpegEncoder::Impl {
    VideoEncoderSettings settings;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    // Both streams belong to `format` and go with it; they are not freed on their own.
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    int scaleFromW = 0, scaleFromH = 0;  // the source size the scaler was made for
    int boxX = 0, boxY = 0, boxW = 0, boxH = 0;  // where the picture goes in the frame
    bool headerWritten = false;
    // True from a successful avio_open until finish() closes the file, so it is closed exactly
    // once.
    bool fileOpen = false;
    int64_t frames = 0;
    // Starts at -1 so that slot 0 is accepted and a recording without pictures lasts 0 seconds.
    int64_t lastIndex = -1;
    // Counted per channel, so it is also the timestamp of the next sound frame in units of
    // 1/sampleRate.
    int64_t audioSamples = 0;          // samples handed to the AAC encoder
    std::vector<int16_t> pendingAudio; // interleaved, less than one AAC frame

    ~Impl() {
        // The file handle hangs on `format`, so it has to be closed before the context is freed.
        if (fileOpen) avio_closep(&format->pb);
        if (format) avformat_free_context(format);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        av_frame_free(&picture);
        av_frame_free(&sound);
        av_packet_free(&packet);
        sws_freeContext(scaler);
        swr_free(&resampler);
    }

    // Writes out every packet the encoder has ready. EAGAIN (it wants more input) and EOF (it is
    // fully flushed) are the two normal ends.
    bool drain(AVCodecContext* codec, AVStream* stream, std::string& error) {
        for (;;) {
            const int rc = avcodec_receive_packet(codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) {
                error = "encoding failed: " + avText(rc);
                return false;
            }
            // The encoder counts in its own time base, but the muxer may have picked another for
            // the stream in avformat_write_header. With 30 fps and a stream at 1/15360, timestamp
            // 3 becomes 1536; both are 0.1 s.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int w = av_interleaved_write_frame(format, packet);
            av_packet_unref(packet);
            if (w < 0) {
                error = "cannot write the file: " + avText(w);
                return false;
            }
            // The file's buffer keeps a failed write (a full disk) to itself: ask it at once,
            // so the recording ends now rather than at its finish.
            if (format->pb && format->pb->error < 0) {
                error = "cannot write the file: " + avText(format->pb->error);
                return false;
            }
        }
    }

    // A null frame starts the flush, and the drain then runs to EOF. Draining after every send
    // keeps the encoder from refusing the next frame because its output is full.
    bool send(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& error) {
        const int rc = avcodec_send_frame(codec, frame);
        if (rc < 0 && rc != AVERROR_EOF) {
            error = "encoding failed: " + avText(rc);
            return false;
        }
        return drain(codec, stream, error);
    }

    // Letterboxing: the largest box of the source's shape that fits, on even pixels (chroma).
    void fitBox(int w, int h) {
        const int W = settings.width, H = settings.height;
        // Compares the two shapes by cross-multiplying, in 64 bits so that large sizes do not
        // overflow. A 1920x800 source in a 1280x720 frame gives 1382400 > 1024000, so it is the
        // wider one: boxW is 1280, boxH is 533 rounded down to 532, and boxY is 94. The minimum of
        // 2 keeps a very thin source from getting an empty box.
        if (static_cast<int64_t>(w) * H > static_cast<int64_t>(h) * W) {
            boxW = W;
            boxH = std::max(2, static_cast<int>(static_cast<int64_t>(h) * W / w) & ~1);
        } else {
            boxH = H;
            boxW = std::max(2, static_cast<int>(static_cast<int64_t>(w) * H / h) & ~1);
        }
        // Even offsets, because addFrame() halves them to find the box in the chroma planes.
        boxX = ((W - boxW) / 2) & ~1;
        boxY = ((H - boxH) / 2) & ~1;
    }

    void clearPicture() {
        // Black in limited-range YUV.
        for (int y = 0; y < settings.height; ++y)
            std::fill_n(picture->data[0] + y * picture->linesize[0], settings.width, uint8_t(16));
        // The two chroma planes have half the width and half the height. Rows are stepped by
        // linesize, which may be wider than the picture.
        for (int p = 1; p < 3; ++p)
            for (int y = 0; y < settings.height / 2; ++y)
                std::fill_n(picture->data[p] + y * picture->linesize[p], settings.width / 2, uint8_t(128));
    }

    // `samples` must hold nb_samples values for each channel, interleaved. The rate is the same on
    // both sides of the resampler, so it only changes the sample format and one full frame in
    // gives one full frame out.
    bool writeAudioFrame(const int16_t* samples, std::string& error) {
        // The encoder may still hold a reference to the buffer sent last time; this gives the
        // frame a buffer of its own before it is overwritten.
        if (av_frame_make_writable(sound) < 0) {
            error = "no memory for sound";
            return false;
        }
        const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(samples)};
        if (swr_convert(resampler, sound->data, sound->nb_samples, in, sound->nb_samples) < 0) {
            error = "cannot convert the sound";
            return false;
        }
        sound->pts = audioSamples;
        audioSamples += sound->nb_samples;
        return send(audio, audioStream, sound, error);
    }
};

FfmpegEncoder::FfmpegEncoder() : impl_(std::make_unique<Impl>()) {}
// Defined here, after Impl is complete, because unique_ptr needs the full type to delete it.
FfmpegEncoder::~FfmpegEncoder() = default;

// Uses the same search as open(), so both agree on the encoder for the same `wanted`. It is looked
// up but not started; empty when there is none.
std::string h264EncoderName(const std::string& wanted) {
    const AVCodec* c = findH264(wanted);
    return c ? c->name : "";
}

std::unique_ptr<Encoder> makeEncoder() { return std::make_unique<FfmpegEncoder>(); }

// Call it once per object: nothing from an earlier call is released. On failure the parts already
// made stay in Impl for the destructor.
bool FfmpegEncoder::open(const VideoEncoderSettings& s, std::string& error) {
    Impl& m = *impl_;
    // The libraries' own chatter stays out of the game's log: every failure comes back as a
    // return code, which is reported with its reason.
    av_log_set_level(AV_LOG_QUIET);
    m.settings = s;
    const AVCodec* h264 = findH264(s.encoder);
    if (!h264) {
        error = "this machine has no H.264 encoder";
        return false;
    }
    int rc = avformat_alloc_output_context2(&m.format, nullptr, "mp4", s.path.c_str());
    if (rc < 0 || !m.format) {
        error = "no MP4 writer: " + avText(rc);
        return false;
    }
    m.packet = av_packet_alloc();

    m.video = avcodec_alloc_context3(h264);
    m.video->width = s.width;
    m.video->height = s.height;
    m.video->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one picture slot, so the index given to addFrame() serves directly as the
    // timestamp.
    m.video->time_base = AVRational{1, s.fps};
    m.video->framerate = AVRational{s.fps, 1};
    // A keyframe at least every 60 pictures at 30 fps, which bounds how much a player must decode
    // after a seek.
    m.video->gop_size = s.fps * 2;
    // Without B-frames the packets leave in display order.
    m.video->max_b_frames = 0;
    // Two threads: the encoder must keep up without taking the machine from the game.
    m.video->thread_count = 2;
    // MP4 keeps the codec's parameters in the file's header instead of repeating them in the
    // stream. The flag must be set before avcodec_open2, which produces them.
    if (m.format->oformat->flags & AVFMT_GLOBALHEADER) m.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // These are libx264's own options, with quality steering the size. Other encoders may not know
    // them and get a plain bit rate instead.
    if (std::string(h264->name) == "libx264") {
        av_opt_set(m.video->priv_data, "preset", "veryfast", 0);
        av_opt_set(m.video->priv_data, "crf", "23", 0);
        av_opt_set(m.video->priv_data, "profile", "high", 0);
    } else {
        m.video->bit_rate = 3'000'000;
    }
    if ((rc = avcodec_open2(m.video, h264, nullptr)) < 0) {
        error = std::string("cannot start the ") + h264->name + " encoder: " + avText(rc);
        return false;
    }
    m.videoStream = avformat_new_stream(m.format, nullptr);
    // Copied only after avcodec_open2, since opening the encoder fills in the header data that the
    // stream needs.
    avcodec_parameters_from_context(m.videoStream->codecpar, m.video);
    m.videoStream->time_base = m.video->time_base;
    m.videoStream->avg_frame_rate = AVRational{s.fps, 1};

    if (s.audio) {
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!aac) {
            error = "this machine has no AAC encoder";
            return false;
        }
        m.audio = avcodec_alloc_context3(aac);
        // Planar float, while addAudio() takes interleaved 16-bit; the resampler below bridges the
        // two.
        m.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        m.audio->sample_rate = s.sampleRate;
        av_channel_layout_default(&m.audio->ch_layout, s.channels);
        m.audio->bit_rate = 128'000;
        m.audio->time_base = AVRational{1, s.sampleRate};
        if (m.format->oformat->flags & AVFMT_GLOBALHEADER) m.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((rc = avcodec_open2(m.audio, aac, nullptr)) < 0) {
            error = "cannot start the AAC encoder: " + avText(rc);
            return false;
        }
        m.audioStream = avformat_new_stream(m.format, nullptr);
        avcodec_parameters_from_context(m.audioStream->codecpar, m.audio);
        m.audioStream->time_base = m.audio->time_base;
        m.sound = av_frame_alloc();
        m.sound->format = AV_SAMPLE_FMT_FLTP;
        m.sound->sample_rate = s.sampleRate;
        av_channel_layout_copy(&m.sound->ch_layout, &m.audio->ch_layout);
        // The encoder states how many samples per channel it wants in a frame; 1024 stands in when
        // it states none. Format, layout and count must all be set before av_frame_get_buffer,
        // which sizes the buffer from them.
        m.sound->nb_samples = m.audio->frame_size > 0 ? m.audio->frame_size : 1024;
        if (av_frame_get_buffer(m.sound, 0) < 0) {
            error = "no memory for sound";
            return false;
        }
        AVChannelLayout inLayout;
        av_channel_layout_default(&inLayout, s.channels);
        rc = swr_alloc_set_opts2(&m.resampler, &m.audio->ch_layout, AV_SAMPLE_FMT_FLTP, s.sampleRate, &inLayout,
                                 AV_SAMPLE_FMT_S16, s.sampleRate, 0, nullptr);
        if (rc < 0 || swr_init(m.resampler) < 0) {
            error = "cannot set up the sound conversion";
            return false;
        }
    }

    m.picture = av_frame_alloc();
    m.picture->format = AV_PIX_FMT_YUV420P;
    m.picture->width = s.width;
    m.picture->height = s.height;
    if (av_frame_get_buffer(m.picture, 0) < 0) {
        error = "no memory for pictures";
        return false;
    }

    // The file is created only once the encoders and buffers are ready, so an earlier failure
    // leaves whatever is at that path untouched.
    if ((rc = avio_open(&m.format->pb, s.path.c_str(), AVIO_FLAG_WRITE)) < 0) {
        error = "cannot create " + s.path + ": " + avText(rc);
        return false;
    }
    m.fileOpen = true;
    if ((rc = avformat_write_header(m.format, nullptr)) < 0) {
        error = "cannot write the file's header: " + avText(rc);
        return false;
    }
    m.headerWritten = true;
    return true;
}

bool FfmpegEncoder::addFrame(const uint8_t* bgra, int width, int height, int pitch, int64_t index,
                            std::string& error) {
    Impl& m = *impl_;
    // Keeps timestamps strictly rising. Of pictures with indices 0, 0, 1, 3 the second is dropped
    // without an error, and picture 1 stays on screen through slot 2.
    if (index <= m.lastIndex) return true;  // one picture per time slot
    // An empty picture does not use up its slot: a later one with the same index is still taken.
    if (width <= 0 || height <= 0) return true;
    if (av_frame_make_writable(m.picture) < 0) {
        error = "no memory for pictures";
        return false;
    }
    // The scaler is kept while the source size stays the same. fitBox() has to run before it is
    // made, because the box is its target size.
    if (!m.scaler || width != m.scaleFromW || height != m.scaleFromH) {
        m.fitBox(width, height);
        sws_freeContext(m.scaler);
        m.scaler = sws_getContext(width, height, AV_PIX_FMT_BGRA, m.boxW, m.boxH, AV_PIX_FMT_YUV420P,
                                  SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!m.scaler) {
            error = "cannot scale the pictures";
            return false;
        }
        m.scaleFromW = width;
        m.scaleFromH = height;
    }
    // The bars stay black: every frame is cleared when the picture does not fill it.
    if (m.boxW != m.settings.width || m.boxH != m.settings.height) m.clearPicture();
    uint8_t* dst[3];
    // Moves each plane's start to the corner of the box. With boxX 280 that is 280 bytes into a
    // luma row and 140 into a chroma row; linesize stays that of the whole frame, so the rows line
    // up.
    for (int p = 0; p < 3; ++p) {
        const int sx = p ? m.boxX / 2 : m.boxX, sy = p ? m.boxY / 2 : m.boxY;
        dst[p] = m.picture->data[p] + sy * m.picture->linesize[p] + sx;
    }
    const uint8_t* src[1] = {bgra};
    const int srcStride[1] = {pitch};
    sws_scale(m.scaler, src, srcStride, 0, height, dst, m.picture->linesize);
    m.picture->pts = index;
    m.lastIndex = index;
    ++m.frames;
    return m.send(m.video, m.videoStream, m.picture, error);
}

// Takes `frames` samples per channel and passes them on in whole AAC frames, keeping the rest for
// the next call. With 1024-sample frames, 1600 stereo samples are 3200 values: 2048 are encoded
// and 1152 wait. Does nothing when the recording has no sound.
bool FfmpegEncoder::addAudio(const int16_t* samples, int frames, std::string& error) {
    Impl& m = *impl_;
    if (!m.audio || frames <= 0) return true;
    const int ch = m.settings.channels;
    const size_t perFrame = static_cast<size_t>(m.sound->nb_samples) * ch;
    m.pendingAudio.insert(m.pendingAudio.end(), samples, samples + static_cast<size_t>(frames) * ch);
    // Counts the values consumed, so the remainder is moved to the front once and not after every
    // frame.
    size_t used = 0;
    while (m.pendingAudio.size() - used >= perFrame) {
        if (!m.writeAudioFrame(m.pendingAudio.data() + used, error)) return false;
        used += perFrame;
    }
    m.pendingAudio.erase(m.pendingAudio.begin(), m.pendingAudio.begin() + static_cast<std::ptrdiff_t>(used));
    return true;
}

// The order matters: pad the sound, flush both encoders, write the trailer, then close. The
// trailer holds the MP4's index, so every packet must be written before it.
bool FfmpegEncoder::finish(std::string& error) {
    Impl& m = *impl_;
    if (!m.headerWritten) {
        error = "the file was never started";
        return false;
    }
    if (m.audio) {
        // The sound track lasts as long as the pictures (silence where nothing was heard).
        const int64_t want = static_cast<int64_t>(videoSeconds() * m.settings.sampleRate);
        // pendingAudio counts single values, hence the division by channels. If slot 299 is the
        // last at 30 fps, the pictures last 10 s, so at 48000 Hz `want` is 480000. Sound longer
        // than the pictures is not cut.
        const int64_t have = m.audioSamples + static_cast<int64_t>(m.pendingAudio.size()) / m.settings.channels;
        if (want > have) {
            std::vector<int16_t> silence(static_cast<size_t>(want - have) * m.settings.channels, 0);
            if (!addAudio(silence.data(), static_cast<int>(want - have), error)) return false;
        }
        // The last part frame, padded.
        if (!m.pendingAudio.empty()) {
            // Less than one frame is left here, so the resize only ever adds zeros. The track can
            // end up to one frame after the pictures.
            m.pendingAudio.resize(static_cast<size_t>(m.sound->nb_samples) * m.settings.channels, 0);
            if (!m.writeAudioFrame(m.pendingAudio.data(), error)) return false;
            m.pendingAudio.clear();
        }
        if (!m.send(m.audio, m.audioStream, nullptr, error)) return false;
    }
    if (!m.send(m.video, m.videoStream, nullptr, error)) return false;
    int rc = av_write_trailer(m.format);
    if (rc < 0) {
        error = "cannot finish the file: " + avText(rc);
        return false;
    }
    if (m.format->pb->error < 0) {
        error = "cannot write the file: " + avText(m.format->pb->error);
        return false;
    }
    // Closing writes out what is still buffered, so it can fail too. The handle is gone either
    // way, so fileOpen is cleared before the result is checked.
    rc = avio_closep(&m.format->pb);
    m.fileOpen = false;
    if (rc < 0) {
        error = "cannot close the file: " + avText(rc);
        return false;
    }
    return true;
}

// Counts pictures taken, not slots: indices 0, 1, 4 give 3 here, while videoSeconds() counts 5
// slots.
int64_t FfmpegEncoder::framesWritten() const {
    return impl_->frames;
}

double FfmpegEncoder::videoSeconds() const {
    return static_cast<double>(impl_->lastIndex + 1) / impl_->settings.fps;
}

}  // namespace engine::video
