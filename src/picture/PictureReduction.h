#pragma once
// Picture size reduction: a smaller JPEG copy of a picture file before it goes into MP3 tags.
// The width is chosen, the height follows from the proportions; the picture is drawn on an
// opaque white ground (transparent areas would otherwise come out as noise in the JPEG).
#include <memory>
#include <string>

namespace rh {

// The source height divided by (source width / new width), truncated, and at least 1.
int reducedHeight(int sourceWidth, int sourceHeight, int newWidth);

class PictureReduction {
public:
    PictureReduction();
    ~PictureReduction();
    PictureReduction(const PictureReduction&) = delete;
    PictureReduction& operator=(const PictureReduction&) = delete;

    // False when the file cannot be decoded as a picture.
    bool load(const std::string& nativePath);
    const std::string& sourcePath() const { return m_source; }
    int sourceWidth() const;
    int sourceHeight() const;

    // The picture at `newWidth` as JPEG bytes with the quality 0 … 100; empty on failure.
    std::string encode(int newWidth, int quality);

private:
    struct Images;
    std::unique_ptr<Images> m;
    std::string m_source;
};

struct ReducedSave {
    bool ok = false;
    std::string path;    // the file written (".jpg" added where the name had another ending)
    std::string problem; // German, when it failed
};

// `target` with ".jpg" appended unless it already ends in ".jpg" (any case).
std::string jpgPathFor(const std::string& target);

// Writes the JPEG bytes to jpgPathFor(target) as a whole or not at all; never over the source
// picture (also not through a link to it), and over another existing file only with `replace`
// (the answer to replaceQuestion(), or --ueberschreiben).
ReducedSave saveReducedPicture(const std::string& jpeg, const std::string& target, const std::string& sourcePath,
                               bool replace);

// The question before an existing file named `path` (the name after ".jpg" was added) is replaced.
std::string replaceQuestion(const std::string& path);

} // namespace rh
