/*
 * Steps through the frames of a picture strip on a fixed timer. set checks the description against
 * the picture size and derives the frame size. start and stop switch the current frame between 0
 * and -1. tick counts timer ticks up to each frame's delay, and frameRect finds a frame's place in
 * the grid.
 */
#include "core/app/AnimationPlan.h"

#include <cstddef>

namespace rh {

bool AnimationPlan::set(const AnimationDescription& d, int pictureWidth, int pictureHeight)
{
    // Every check passes before anything is stored, so a refused description leaves the plan
    // unchanged.
    if (d.frameCount < 1 || d.frameCount > 256 || d.framesPerRow < 1 || d.framesPerRow > d.frameCount
        || pictureWidth <= 0 || pictureHeight <= 0 || pictureWidth % d.framesPerRow != 0)
        return false;
    m_desc = d;
    m_frameWidth = pictureWidth / d.framesPerRow;
    // Rows of frames, rounded up: 10 frames at 4 per row give 9 / 4 + 1 = 3 rows, so a
    // 300-pixel-high picture has frames 100 pixels high.
    m_frameHeight = pictureHeight / ((d.frameCount - 1) / d.framesPerRow + 1);
    m_valid = true;
    m_frame = -1;
    m_ticks = 0;
    return true;
}

void AnimationPlan::start()
{
    m_frame = m_valid ? 0 : -1;
    m_ticks = 0;
}

void AnimationPlan::stop()
{
    m_frame = -1;
    m_ticks = 0;
}

int AnimationPlan::delayOf(int frame) const
{
    // A frame's own delay wins when positive; 0 or less means the default delay.
    const int own = m_desc.delays[static_cast<std::size_t>(frame)];
    return own > 0 ? own : m_desc.defaultDelay;
}

bool AnimationPlan::tick()
{
    if (!m_valid || m_frame < 0)
        return false;
    // With a delay of 3, the frame changes on the third tick after the last change, and the
    // counter restarts at 0.
    if (++m_ticks < delayOf(m_frame))
        return false;
    m_frame = (m_frame + 1) % m_desc.frameCount;
    m_ticks = 0;
    return true;
}

FrameRect AnimationPlan::frameRect(int frame) const
{
    if (!m_valid || frame < 0 || frame >= m_desc.frameCount)
        return {};
    // Frames fill the grid row by row: with 4 per row, frame 6 sits in column 2 of row 1.
    return {(frame % m_desc.framesPerRow) * m_frameWidth, (frame / m_desc.framesPerRow) * m_frameHeight,
            m_frameWidth, m_frameHeight};
}

} // namespace rh
