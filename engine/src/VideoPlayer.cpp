/*
 * Plays a video file into a named live picture, with its sound as a separate voice. open() shows
 * the first picture and decodes the second ahead; update() moves the position on by the time given
 * and shows the pictures that have come due. That position is the only clock: the sound is started
 * from it but never read back to correct it.
 */
#include "engine/VideoPlayer.h"

#include <algorithm>
#include <vector>

#include "engine/Audio.h"
#include "engine/LivePicture.h"
#include "video/VideoModule.h"

namespace engine {

struct VideoPlayer::Impl {
    std::string name;       // the live picture, without its prefix
    std::string spriteName; // with it
    std::unique_ptr<video::Decoder> decoder;  // null while nothing is open
    double duration = 0;
    double position = 0;
    double nextPts = 0;       // the time of the picture decoded ahead, not shown yet
    bool haveNext = false;
    bool playing = false;
    long long shown = 0;
    std::vector<uint8_t> pending;  // the decoded-ahead picture
    int soundRate = 44100, soundChannels = 2;
    int voice = -1;

    ~Impl() { closeAll(); }

    // The sound stops before the decoder goes, because the voice was started from samples the
    // decoder holds. The count of pictures shown is kept across files.
    void closeAll() {
        stopSound();
        decoder.reset();
        haveNext = playing = false;
        position = duration = 0;
    }

    void stopSound() {
        if (voice >= 0) Audio::stopSamples(voice);
        voice = -1;
    }

    void startSound() {
        stopSound();
        const std::vector<int16_t>& sound = decoder->sound();
        if (sound.empty() || !Audio::audible()) return;
        // The position is cut to a whole frame before multiplying by the channels, so playback
        // starts on the first channel. At 44100 Hz in stereo, 1.5 seconds is frame 66150 and
        // sample 132300.
        const size_t from = static_cast<size_t>(position * soundRate) * soundChannels;
        if (from < sound.size()) voice = Audio::playSamples(sound.data() + from, (sound.size() - from) / soundChannels);
    }

    // Decodes the next picture into `pending`; false at the end of the file.
    bool decodeNext() {
        haveNext = decoder->next(pending, nextPts);
        return haveNext;
    }

    void show() {
        if (!haveNext) return;
        live_pictures::set(name, decoder->width(), decoder->height(), pending);
        // Marks the pending picture as used, so it is not shown a second time when the file has no
        // more.
        haveNext = false;
        ++shown;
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
    const video::Module* codecs = video::load(error);
    if (!codecs) return false;
    Audio::mixFormat(m.soundRate, m.soundChannels);
    m.decoder = codecs->makeDecoder();
    if (!m.decoder->open(file, m.soundRate, m.soundChannels, error)) {
        close();
        return false;
    }
    m.duration = m.decoder->duration();
    if (!m.decodeNext()) {
        error = file + " has no pictures";
        close();
        return false;
    }
    m.show();
    // The result is ignored on purpose: a file with a single picture is still a valid video.
    m.decodeNext();
    return true;
}

void VideoPlayer::close() {
    impl_->closeAll();
}

void VideoPlayer::play() {
    Impl& m = *impl_;
    if (!m.decoder || m.playing) return;
    // This runs before `playing` is set, so rewind() leaves the sound alone and it is started just
    // once below.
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
    if (!m.playing || !m.decoder) return;
    // A negative step counts as zero, and the position stops exactly at the duration, which is
    // what ended() tests.
    m.position = std::min(m.duration, m.position + std::max(0.0, dt));
    // Shows the last picture whose time has come; pictures behind it are skipped.
    while (m.haveNext && m.nextPts <= m.position + 1e-6) {
        // show() must run before decodeNext() overwrites `pending`. With pictures due at 0.04 and
        // 0.08 and the position at 0.1, both pass through here and count as shown, and the second
        // one stays.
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
    if (!m.decoder) return;
    m.decoder->rewind();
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
    // With nothing open, position and duration are both 0, so without the decoder test a closed
    // player would count as ended.
    return impl_->decoder && impl_->position >= impl_->duration;
}
int VideoPlayer::width() const {
    return impl_->decoder ? impl_->decoder->width() : 0;
}
int VideoPlayer::height() const {
    return impl_->decoder ? impl_->decoder->height() : 0;
}
long long VideoPlayer::picturesShown() const {
    return impl_->shown;
}
const std::string& VideoPlayer::spriteName() const {
    return impl_->spriteName;
}

}  // namespace engine
