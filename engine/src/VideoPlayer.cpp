#include "engine/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <vector>

#include "engine/Audio.h"
#include "engine/LivePicture.h"

namespace engine {

struct VideoPlayer::Impl {
    std::string name;       // the live picture, without its prefix
    std::string spriteName; // with it
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    double timeBase = 0;
    double duration = 0;
    double position = 0;
    double nextPts = 0;       // the time of the picture decoded ahead, not shown yet
    bool haveNext = false;
    bool inputEnded = false;
    bool decoderEnded = false;
    bool playing = false;
    long long shown = 0;
    std::vector<uint8_t> pending;  // the decoded-ahead picture
    std::vector<int16_t> sound;    // the whole sound track, the mixer's format
    int soundRate = 44100, soundChannels = 2;
    int voice = -1;

    ~Impl() { closeAll(); }

    void closeAll() {
        stopSound();
        sws_freeContext(scaler);
        scaler = nullptr;
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        if (format) avformat_close_input(&format);
        stream = -1;
        haveNext = inputEnded = decoderEnded = playing = false;
        position = duration = 0;
    }

    void stopSound() {
        if (voice >= 0) Audio::stopSamples(voice);
        voice = -1;
    }

    void startSound() {
        stopSound();
        if (sound.empty() || !Audio::audible()) return;
        const size_t from = static_cast<size_t>(position * soundRate) * soundChannels;
        if (from < sound.size()) voice = Audio::playSamples(sound.data() + from, (sound.size() - from) / soundChannels);
    }

    // Decodes the next picture into `pending`; false at the end of the file.
    bool decodeNext() {
        for (;;) {
            const int rc = avcodec_receive_frame(video, frame);
            if (rc == 0) {
                const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : 0;
                nextPts = pts * timeBase;
                const int w = frame->width, h = frame->height;
                scaler = sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(frame->format), w, h,
                                              AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
                // swscale's vector code may write a little past the last row.
                pending.resize(static_cast<size_t>(w) * (h + 1) * 4);
                uint8_t* dst[1] = {pending.data()};
                const int dstStride[1] = {w * 4};
                if (scaler) sws_scale(scaler, frame->data, frame->linesize, 0, h, dst, dstStride);
                av_frame_unref(frame);
                haveNext = true;
                return true;
            }
            if (rc == AVERROR_EOF) {
                decoderEnded = true;
                return false;
            }
            if (rc != AVERROR(EAGAIN)) return false;
            if (inputEnded) return false;
            // Feed the decoder the next packet of our stream.
            for (;;) {
                const int r = av_read_frame(format, packet);
                if (r < 0) {
                    inputEnded = true;
                    avcodec_send_packet(video, nullptr);
                    break;
                }
                const bool ours = packet->stream_index == stream;
                if (ours) avcodec_send_packet(video, packet);
                av_packet_unref(packet);
                if (ours) break;
            }
        }
    }

    void show() {
        if (!haveNext) return;
        live_pictures::set(name, video->width, video->height, pending);
        haveNext = false;
        ++shown;
    }

    bool loadSound(const std::string& file) {
        sound.clear();
        Audio::mixFormat(soundRate, soundChannels);
        AVFormatContext* f = nullptr;
        if (avformat_open_input(&f, file.c_str(), nullptr, nullptr) < 0) return false;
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
                av_channel_layout_default(&out, soundChannels);
                swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, soundRate, &dec->ch_layout, dec->sample_fmt,
                                    dec->sample_rate, 0, nullptr);
                if (swr && swr_init(swr) >= 0) {
                    AVPacket* p = av_packet_alloc();
                    AVFrame* fr = av_frame_alloc();
                    auto drain = [&] {
                        while (avcodec_receive_frame(dec, fr) == 0) {
                            const int cap = swr_get_out_samples(swr, fr->nb_samples);
                            const size_t at = sound.size();
                            sound.resize(at + static_cast<size_t>(cap) * soundChannels);
                            uint8_t* o[1] = {reinterpret_cast<uint8_t*>(sound.data() + at)};
                            const int got = swr_convert(swr, o, cap, const_cast<const uint8_t**>(fr->extended_data),
                                                        fr->nb_samples);
                            sound.resize(at + static_cast<size_t>(std::max(0, got)) * soundChannels);
                            av_frame_unref(fr);
                        }
                    };
                    while (av_read_frame(f, p) >= 0) {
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
        return !sound.empty();
    }
};

VideoPlayer::VideoPlayer(std::string pictureName) : impl_(std::make_unique<Impl>()) {
    impl_->name = std::move(pictureName);
    impl_->spriteName = std::string(live_pictures::kPrefix) + impl_->name;
}

VideoPlayer::~VideoPlayer() {
    live_pictures::remove(impl_->name);
}

bool VideoPlayer::open(const std::string& file, std::string& error) {
    close();
    Impl& m = *impl_;
    av_log_set_level(AV_LOG_QUIET);
    if (avformat_open_input(&m.format, file.c_str(), nullptr, nullptr) < 0) {
        error = "cannot open " + file;
        return false;
    }
    if (avformat_find_stream_info(m.format, nullptr) < 0) {
        error = "cannot read " + file;
        close();
        return false;
    }
    m.stream = av_find_best_stream(m.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m.stream < 0) {
        error = file + " has no pictures";
        close();
        return false;
    }
    AVStream* st = m.format->streams[m.stream];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    m.video = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!m.video || avcodec_parameters_to_context(m.video, st->codecpar) < 0 || avcodec_open2(m.video, codec, nullptr) < 0) {
        error = "cannot decode " + file;
        close();
        return false;
    }
    m.timeBase = av_q2d(st->time_base);
    m.duration = m.format->duration > 0 ? m.format->duration / static_cast<double>(AV_TIME_BASE)
                                        : st->duration * m.timeBase;
    m.frame = av_frame_alloc();
    m.packet = av_packet_alloc();
    m.loadSound(file);
    if (!m.decodeNext()) {
        error = file + " has no pictures";
        close();
        return false;
    }
    m.show();
    m.decodeNext();
    return true;
}

void VideoPlayer::close() {
    impl_->closeAll();
    impl_->sound.clear();
}

void VideoPlayer::play() {
    Impl& m = *impl_;
    if (!m.video || m.playing) return;
    if (ended()) rewind();
    m.playing = true;
    m.startSound();
}

void VideoPlayer::pause() {
    impl_->playing = false;
    impl_->stopSound();
}

bool VideoPlayer::playing() const {
    return impl_->playing;
}

void VideoPlayer::update(double dt) {
    Impl& m = *impl_;
    if (!m.playing || !m.video) return;
    m.position = std::min(m.duration, m.position + std::max(0.0, dt));
    // Shows the last picture whose time has come; pictures behind it are skipped.
    while (m.haveNext && m.nextPts <= m.position + 1e-6) {
        m.show();
        m.decodeNext();
    }
    if (m.position >= m.duration) {
        m.playing = false;
        m.stopSound();
    }
}

void VideoPlayer::rewind() {
    Impl& m = *impl_;
    if (!m.video) return;
    av_seek_frame(m.format, m.stream, 0, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(m.video);
    m.inputEnded = m.decoderEnded = false;
    m.haveNext = false;
    m.position = 0;
    if (m.decodeNext()) m.show();
    m.decodeNext();
    if (m.playing) m.startSound();
}

double VideoPlayer::position() const {
    return impl_->position;
}
double VideoPlayer::duration() const {
    return impl_->duration;
}
bool VideoPlayer::ended() const {
    return impl_->video && impl_->position >= impl_->duration;
}
int VideoPlayer::width() const {
    return impl_->video ? impl_->video->width : 0;
}
int VideoPlayer::height() const {
    return impl_->video ? impl_->video->height : 0;
}
long long VideoPlayer::picturesShown() const {
    return impl_->shown;
}
const std::string& VideoPlayer::spriteName() const {
    return impl_->spriteName;
}

}  // namespace engine
