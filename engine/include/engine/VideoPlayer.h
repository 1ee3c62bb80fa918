// VideoPlayer: plays a video file's pictures (an MP4 the recorder made) into a live picture
// (engine/LivePicture.h), so that any Image whose sprite is "live:<name>" shows it.
// Decoding runs on the calling thread, a picture at a time as play time reaches it; pictures
// are converted to the renderer's pixel layout at the video's own size. The sound track is
// decoded whole at open() and played through the mixer (when the sound is audible) while the
// pictures play. Main thread only.
#pragma once
#include <memory>
#include <string>

namespace engine {

class VideoPlayer {
public:
    explicit VideoPlayer(std::string pictureName);
    ~VideoPlayer();  // removes its live picture
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Opens the file and shows its first picture; false with the reason.
    bool open(const std::string& file, std::string& error);
    void close();

    void play();
    void pause();
    bool playing() const;
    // Moves play time on by `dt` seconds while playing; at the end it stops (ended()).
    void update(double dt);
    // Back to the first picture.
    void rewind();

    double position() const;  // seconds
    double duration() const;  // seconds; 0 when nothing is open
    bool ended() const;
    int width() const;
    int height() const;
    // Pictures shown so far (tests, the state dump).
    long long picturesShown() const;
    const std::string& spriteName() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
