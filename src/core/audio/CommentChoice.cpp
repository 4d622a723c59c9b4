/*
 * Picks a tag's comment frame by its description alone and tells whether a write may replace it.
 */
#include "core/audio/CommentChoice.h"

#include "core/audio/PrivateFrame.h"

#include <algorithm>

namespace rh {

size_t preferredComment(const std::vector<std::string>& descriptions)
{
    const auto own = std::find(descriptions.begin(), descriptions.end(), kPrivateOwner);
    if (own != descriptions.end())
        return static_cast<size_t>(own - descriptions.begin());
    const auto plain = std::find(descriptions.begin(), descriptions.end(), std::string());
    if (plain != descriptions.end())
        return static_cast<size_t>(plain - descriptions.begin());
    // When neither is found, the first frame is chosen. An empty list gives size(), which is 0,
    // and isWritableComment rejects that index.
    return descriptions.empty() ? descriptions.size() : 0;
}

bool isWritableComment(const std::vector<std::string>& descriptions, size_t index)
{
    return index < descriptions.size() && (descriptions[index] == kPrivateOwner || descriptions[index].empty());
}

} // namespace rh
