#pragma once
// The frames of an animated picture strip: frames laid out in rows of equal frames, each
// shown for its own number of timer ticks (25 ms) or the default.
#include <array>
#include <cstdint>

namespace rh {

struct AnimationDescription {
    int frameCount = 1;   // 1 … 256
    int framesPerRow = 1; // 1 … frameCount, divides the picture width
    int defaultDelay = 1; // ticks
    bool blackFrame = false;
    std::array<int, 256> delays {}; // per frame; 0 = the default delay
};

struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FrameRect&) const = default;
};

class AnimationPlan {
public:
    static constexpr int kTickMs = 25;

    // Refused (false, plan unchanged) when the description does not fit a picture of that size.
    bool set(const AnimationDescription& description, int pictureWidth, int pictureHeight);
    bool isValid() const { return m_valid; }

    // Frame 0, tick counter 0.
    void start();
    // Frame -1: nothing is drawn.
    void stop();
    // One timer tick; true when the frame changed.
    bool tick();

    int frame() const { return m_frame; }
    FrameRect frameRect(int frame) const;
    FrameRect currentRect() const { return frameRect(m_frame); }
    const AnimationDescription& description() const { return m_desc; }

private:
    int delayOf(int frame) const;

    AnimationDescription m_desc;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_frame = -1;
    int m_ticks = 0;
    bool m_valid = false;
};

} // namespace rh
