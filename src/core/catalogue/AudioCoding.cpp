#include "core/catalogue/AudioCoding.h"

#include "core/catalogue/ListData.h"

namespace rh {

AudioCoding audioCodingOf(const CListData& record)
{
    // The version column of a WAV holds the name of its format tag; of WAV files only
    // uncompressed samples are lossless, FLAC and AIFF files always are.
    if (record.m_nDateityp == DATEITYP_WAV) {
        const std::string_view codec = record.version();
        if (codec == "PCM" || codec == "IEEE_FLOAT")
            return AudioCoding::Verlustfrei;
    }
    if (record.m_nDateityp == DATEITYP_FLAC || record.m_nDateityp == DATEITYP_AIFF)
        return AudioCoding::Verlustfrei;
    return record.m_bVBR ? AudioCoding::Vbr : AudioCoding::Konstant;
}

} // namespace rh
