#include "core/catalogue/AudioCoding.h"

#include "core/catalogue/ListData.h"

namespace rh {

AudioCoding audioCodingOf(const CListData& record)
{
    // The version column of a WAV holds the name of its format tag; uncompressed samples
    // are the only lossless coding among today's file types.
    if (record.m_nDateityp == DATEITYP_WAV) {
        const std::string_view codec = record.version();
        if (codec == "PCM" || codec == "IEEE_FLOAT")
            return AudioCoding::Verlustfrei;
    }
    return record.m_bVBR ? AudioCoding::Vbr : AudioCoding::Konstant;
}

} // namespace rh
