#pragma once
// Which file of a duplicate group is the best: by default lossless before lossy, then the
// higher bit rate, then the longer file, then the older list date. The order of these rules is
// a setting ("verlustfrei,bitrate,laenge,listendatum").
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CListData;

namespace rh {

enum class RankRule { Lossless, BitRate, Length, ListDate };

// The rules a setting names, in its order; unknown words are skipped and rules it leaves out
// follow in the default order.
std::vector<RankRule> rankRulesOf(std::string_view setting);
std::string rankRulesText(std::span<const RankRule> rules);

// Lossless by its type (FLAC, AIFF, WavPack, APE, WAV with PCM samples).
bool isLosslessRecord(const CListData& record);

// Sorts a group best first; rows equal by every rule keep their order.
void orderBestFirst(std::vector<CListData*>& group, std::span<const RankRule> rules);

} // namespace rh
