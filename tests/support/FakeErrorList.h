#pragma once
// An error list that keeps what it was shown last, for every test binary (one definition).
#include "core/base/Ports.h"

#include <string>
#include <vector>

namespace rhtest {

class FakeErrorList final : public rh::ErrorListPort {
public:
    void showErrorList(const std::string& t, const std::vector<std::string>& p, bool) override
    {
        title = t;
        paths = p;
        reasons.clear();
    }
    void showFailureList(const std::string& t, const std::vector<std::string>& p, const std::vector<std::string>& r,
                         bool) override
    {
        title = t;
        paths = p;
        reasons = r;
    }
    std::string title;
    std::vector<std::string> paths;
    std::vector<std::string> reasons; // empty when the list came without them
};

} // namespace rhtest
