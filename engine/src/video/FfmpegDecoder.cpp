// The video reader of the video module: FFmpeg's demuxers and decoders, pictures converted by
// swscale to the renderer's layout, the sound by swresample to the mixer's format.
#include "Ffmpeg.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine::video {
namespace {

// Outside files are opened as what the recorder writes and nothing else: the MP4 (ISO media)
// reader only, local files only, so a playlist (HLS, ffconcat) cannot send FFmpeg to other
// files or the network, and a FIFO or a device cannot keep open() waiting.
constexpr const char* kContainer = "mp4";
constexpr const char* kContainerNames = "mov,mp4,m4a,3gp,3g2,mj2";
// Reading the index of a sane file takes milliseconds; a file that keeps FFmpeg busy longer
// is given up.
constexpr std::chrono::seconds kOpenDeadline{5};
// The sound track is decoded whole at open: a recording is minutes long, never hours.
constexpr double kMaxSoundSeconds = 600;

using SteadyClock = std::chrono::steady_clock;

int pastDeadline(void* deadline) {
    return SteadyClock::now() > *static_cast<SteadyClock::time_point*>(deadline) ? 1 : 0;
}

// Opens `file` as an MP4 into `*format`; false with the reason. `deadline` must outlive the
// context (FFmpeg asks it during every blocking read).
bool openMp4(const std::string& file, AVFormatContext** format, SteadyClock::time_point* deadline,
             std::string& error) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        error = "cannot open " + file;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = file + " is not a video file";
        return false;
    }
    *format = avformat_alloc_context();
    if (!*format) {
        error = "no memory to open " + file;
        return false;
    }
    (*format)->interrupt_callback = {pastDeadline, deadline};
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", kContainerNames, 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int rc = avformat_open_input(format, file.c_str(), av_find_input_format(kContainer), &options);
    av_dict_free(&options);
    if (rc < 0) {  // avformat_open_input freed the context
        error = "cannot open " + file + " as an MP4 video";
        return false;
    }
    return true;
}

// The whole sound track of `file`, interleaved 16-bit at `rate` and `channels`; empty when none.
std::vector<int16_t> readSound(const std::string& file, int rate, int channels,
                               SteadyClock::time_point* deadline) {
    std::vector<int16_t> sound;
    AVFormatContext* f = nullptr;
    std::string ignored;
    if (!openMp4(file, &f, deadline, ignored)) return sound;
    const size_t maxSamples = static_cast<size_t>(kMaxSoundSeconds * rate) * channels;
    avformat_find_stream_info(f, nullptr);
    const int s = av_find_best_stream(f, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    AVCodecContext* dec = nullptr;
    SwrContext* swr = nullptr;
    if (s >= 0) {
        const AVCodec* codec = avcodec_find_decoder(f->streams[s]->codecpar->codec_id);
        dec = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (dec && avcodec_parameters_to_context(dec, f->streams[s]->codecpar) >= 0 &&
            avcodec_open2(dec, codec, nullptr) >= 0) {
            AVChannelLayout out;
            av_channel_layout_default(&out, channels);
            swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, rate, &dec->ch_layout, dec->sample_fmt,
                                dec->sample_rate, 0, nullptr);
            if (swr && swr_init(swr) >= 0) {
                AVPacket* p = av_packet_alloc();
                AVFrame* fr = av_frame_alloc();
                auto drain = [&] {
                    while (avcodec_receive_frame(dec, fr) == 0) {
                        const int cap = swr_get_out_samples(swr, fr->nb_samples);
                        const size_t at = sound.size();
                        sound.resize(at + static_cast<size_t>(cap) * channels);
                        uint8_t* o[1] = {reinterpret_cast<uint8_t*>(sound.data() + at)};
                        const int got = swr_convert(swr, o, cap, const_cast<const uint8_t**>(fr->extended_data),
                                                    fr->nb_samples);
                        sound.resize(at + static_cast<size_t>(std::max(0, got)) * channels);
                        av_frame_unref(fr);
                    }
                };
                while (sound.size() < maxSamples && !pastDeadline(deadline) && av_read_frame(f, p) >= 0) {
                    if (p->stream_index == s) avcodec_send_packet(dec, p);
                    av_packet_unref(p);
                    drain();
                }
                avcodec_send_packet(dec, nullptr);
                drain();
                av_frame_free(&fr);
                av_packet_free(&p);
            }
        }
    }
    swr_free(&swr);
    avcodec_free_context(&dec);
    avformat_close_input(&f);
    return sound;
}

class FfmpegDecoder final : public Decoder {
public:
    ~FfmpegDecoder() override { close(); }

    bool open(const std::string& file, int soundRate, int soundChannels, std::string& error) override {
        close();
        av_log_set_level(AV_LOG_QUIET);
        deadline_ = SteadyClock::now() + kOpenDeadline;
        if (!openMp4(file, &format_, &deadline_, error)) return false;
        if (avformat_find_stream_info(format_, nullptr) < 0) {
            error = "cannot read " + file;
            close();
            return false;
        }
        stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (stream_ < 0) {
            error = file + " has no pictures";
            close();
            return false;
        }
        AVStream* st = format_->streams[stream_];
        if (st->codecpar->width <= 0 || st->codecpar->height <= 0 || st->codecpar->width > kMaxPictureSide ||
            st->codecpar->height > kMaxPictureSide) {
            error = file + ": pictures of " + std::to_string(st->codecpar->width) + "x" +
                    std::to_string(st->codecpar->height) + " are not played (at most " +
                    std::to_string(kMaxPictureSide) + " on a side)";
            close();
            return false;
        }
        const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
        video_ = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (!video_ || avcodec_parameters_to_context(video_, st->codecpar) < 0 ||
            avcodec_open2(video_, codec, nullptr) < 0) {
            error = "cannot decode " + file;
            close();
            return false;
        }
        timeBase_ = av_q2d(st->time_base);
        // Either length may be missing (AV_NOPTS_VALUE) or nonsense in a foreign file.
        const double streamLength = st->duration * timeBase_;
        if (format_->duration > 0) duration_ = format_->duration / static_cast<double>(AV_TIME_BASE);
        else duration_ = st->duration > 0 && std::isfinite(streamLength) ? streamLength : 0.0;
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        sound_ = readSound(file, soundRate, soundChannels, &deadline_);
        if (pastDeadline(&deadline_)) {
            error = "cannot read " + file + " in time";
            close();
            return false;
        }
        // Reading pictures later has no deadline: each is a short read of a regular file.
        deadline_ = SteadyClock::time_point::max();
        return true;
    }

    int width() const override { return video_ ? video_->width : 0; }
    int height() const override { return video_ ? video_->height : 0; }
    double duration() const override { return duration_; }
    const std::vector<int16_t>& sound() const override { return sound_; }

    bool next(std::vector<uint8_t>& bgra, double& seconds) override {
        if (!video_) return false;
        for (;;) {
            const int rc = avcodec_receive_frame(video_, frame_);
            if (rc == 0) {
                const int64_t pts =
                    frame_->best_effort_timestamp != AV_NOPTS_VALUE ? frame_->best_effort_timestamp : 0;
                seconds = pts * timeBase_;
                const int w = frame_->width, h = frame_->height;
                // The stream may change its size midway: the limit holds for every picture.
                if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
                    av_frame_unref(frame_);
                    return false;
                }
                scaler_ = sws_getCachedContext(scaler_, w, h, static_cast<AVPixelFormat>(frame_->format), w, h,
                                               AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
                // swscale's vector code may write a little past the last row.
                bgra.resize(static_cast<size_t>(w) * (h + 1) * 4);
                uint8_t* dst[1] = {bgra.data()};
                const int dstStride[1] = {w * 4};
                if (scaler_) sws_scale(scaler_, frame_->data, frame_->linesize, 0, h, dst, dstStride);
                av_frame_unref(frame_);
                return true;
            }
            if (rc != AVERROR(EAGAIN) || inputEnded_) return false;
            // Feed the decoder the next packet of our stream.
            for (;;) {
                const int r = av_read_frame(format_, packet_);
                if (r < 0) {
                    inputEnded_ = true;
                    avcodec_send_packet(video_, nullptr);
                    break;
                }
                const bool ours = packet_->stream_index == stream_;
                if (ours) avcodec_send_packet(video_, packet_);
                av_packet_unref(packet_);
                if (ours) break;
            }
        }
    }

    // After the seek, the decoder must be flushed: that drops pictures from the old position and
    // lets it accept packets again after the end was reached. Clearing inputEnded_ lets next()
    // read the file again. The sound is kept.
    void rewind() override {
        if (!video_) return;
        av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(video_);
        inputEnded_ = false;
    }

private:
    // Used by the destructor, by open() and by its failure paths, so it must cope with a
    // half-opened state and with being called twice. FFmpeg's free calls reset the pointers they
    // are given by address; sws_freeContext takes its pointer by value, hence the reset by hand.
    void close() {
        sws_freeContext(scaler_);
        scaler_ = nullptr;
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&video_);
        if (format_) avformat_close_input(&format_);
        stream_ = -1;
        inputEnded_ = false;
        duration_ = 0;
        sound_.clear();
    }

    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0;
    double duration_ = 0;
    bool inputEnded_ = false;
    std::vector<int16_t> sound_;
    SteadyClock::time_point deadline_ = SteadyClock::time_point::max();
};

}  // namespace

std::unique_ptr<Decoder> makeDecoder() { return std::make_unique<FfmpegDecoder>(); }

}  // namespace engine::video
