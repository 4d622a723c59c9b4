#pragma once
// The TagLib back end of TagEditor: ID3v2.4 tags, which stay ID3v2.4, and ID3v2.2/2.3 tags
// holding frames id3lib does not know (rendered as ID3v2.3).
#include "core/tagwrite/TagEditor.h"

#include <memory>
#include <string_view>

namespace rh {

class TagEditorTagLib final : public TagEditor {
public:
    // `tagBytes`: the file's ID3v2 tag, header to footer; rendered as ID3v2.`version` (3 or 4).
    // isValid() is false when TagLib cannot read it.
    TagEditorTagLib(std::string_view tagBytes, int version);
    ~TagEditorTagLib() override;

    bool isValid() const;

    void setText(TextFrame kind, const std::string& text) override;
    void setComment(const std::string& text) override;
    std::optional<std::string> ownPrivateData() override;
    void setOwnPrivateData(const std::string& data) override;
    void removePictures() override;
    void addPicture(const PictureData& picture) override;
    void removeLyrics() override;
    void setLyrics(const std::string& text) override;
    void keepListOnly() override;

    // The rendered tag; empty when no frame is left.
    std::string render();

private:
    struct Parts;
    std::unique_ptr<Parts> m;
};

} // namespace rh
