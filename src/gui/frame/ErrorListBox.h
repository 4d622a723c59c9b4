#pragma once
// The error list as the core asks for it (ErrorListPort): shows the dialog modally and, on
// OK with the box ticked, hands the paths to whoever marks the rows (the document and list).
#include "core/base/Ports.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace rh {

class ErrorListBox final : public ErrorListPort {
public:
    using RowMarker = std::function<void(const std::vector<std::string>& paths)>;

    ErrorListBox(QWidget* owner, RowMarker marker) : m_owner(owner), m_marker(std::move(marker)) {}

    void showErrorList(const std::string& title, const std::vector<std::string>& paths, bool hideMarking) override;
    void showFailureList(const std::string& title, const std::vector<std::string>& paths,
                         const std::vector<std::string>& reasons, bool hideMarking) override;

private:
    QWidget* m_owner;
    RowMarker m_marker;
};

} // namespace rh
