#pragma once
// The id3lib back end of TagEditor: ID3v2.2/2.3 tags (written as ID3v2.3) and files that have
// no ID3v2 tag yet.
#include "core/tagwrite/TagEditor.h"

class ID3_Tag;

namespace rh {

class TagEditorId3lib final : public TagEditor {
public:
    explicit TagEditorId3lib(ID3_Tag& tag) : m_tag(tag) {}

    void setText(TextFrame kind, const std::string& text) override;
    void setComment(const std::string& text) override;
    std::optional<std::string> ownPrivateData() override;
    void setOwnPrivateData(const std::string& data) override;
    void removePictures() override;
    void addPicture(const PictureData& picture) override;
    void removeLyrics() override;
    void setLyrics(const std::string& text) override;
    void keepListOnly() override;

    // The rendered ID3v2 tag (ID3v2.3); empty when no frame is left.
    std::string render();

private:
    ID3_Tag& m_tag;
};

} // namespace rh
