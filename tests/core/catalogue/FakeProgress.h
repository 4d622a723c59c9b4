#pragma once
#include "core/base/Ports.h"

#include <vector>

namespace rhtest {

// Records what an operation reports; asks to cancel from the n-th cancel test on.
class FakeProgress final : public rh::ProgressPort {
public:
    explicit FakeProgress(int cancelFromTest = 0) : m_cancelFrom(cancelFromTest) {}
    void start(int count, int textId) override
    {
        startCount = count;
        startText = textId;
    }
    void position(int done) override { positions.push_back(done); }
    void end() override { ++ends; }
    bool cancelRequested() override { return m_cancelFrom > 0 && ++cancelTests >= m_cancelFrom; }
    void clearCancel() override { ++clears; }

    int startCount = -1;
    int startText = 0;
    std::vector<int> positions;
    int ends = 0;
    int clears = 0;
    int cancelTests = 0;

private:
    int m_cancelFrom;
};

} // namespace rhtest
