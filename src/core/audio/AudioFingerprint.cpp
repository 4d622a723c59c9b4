/*
 * Decodes the start of a file's audio with FFmpeg, resamples it to 16-bit mono at 11025 Hz and
 * feeds up to 120 seconds of it to Chromaprint for a raw fingerprint. Decoder does this in one
 * pass. open sets up the demuxer, the codec and Chromaprint. run pulls packets and drains the
 * decoded frames into feed. feed converts each frame and counts down the samples still wanted.
 * Every FFmpeg and Chromaprint object sits in a unique_ptr with a matching closer, so each early
 * return frees what was made so far. The item list is also turned into little-endian bytes and
 * back.
 */
#include "core/audio/AudioFingerprint.h"

#include <chromaprint.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <climits>
#include <memory>

namespace rh {
namespace {

// Chromaprint works on mono at this rate; converting to it here spares it a second resampler.
constexpr int kRate = 11025;
// FFmpeg's names of the containers of the audio types a catalogue holds.
constexpr const char* kContainers = "mp3,flac,ogg,wav,w64,aiff,mov,mp4,m4a,asf,aac,wv,ape,matroska,caf";

// Deleters for unique_ptr. The FFmpeg free functions take the pointer's address, so each one frees
// through its own copy of the pointer.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct SwrCloser {
    void operator()(SwrContext* c) const { swr_free(&c); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ChromaprintCloser {
    void operator()(ChromaprintContext* c) const { chromaprint_free(c); }
};

// Made for one file only: m_samplesLeft and m_swr are never reset for a second run.
class Decoder {
public:
    AudioFingerprint run(const std::string& path);

private:
    bool open(const std::string& path, std::string& error);
    // Converts and feeds one decoded frame; false once the fingerprint has enough sound.
    bool feed(const AVFrame* frame);

    std::unique_ptr<AVFormatContext, FormatCloser> m_format;
    std::unique_ptr<AVCodecContext, CodecCloser> m_codec;
    std::unique_ptr<SwrContext, SwrCloser> m_swr;
    std::unique_ptr<ChromaprintContext, ChromaprintCloser> m_print;
    int m_stream = -1;
    // Samples still to feed, starting at 11025 × 120 = 1,323,000. run compares against this start
    // value to tell that nothing was ever fed.
    int64_t m_samplesLeft = int64_t(kRate) * kFingerprintSeconds;
    std::vector<int16_t> m_buffer;
};

bool Decoder::open(const std::string& path, std::string& error)
{
    AVFormatContext* format = nullptr;
    // Only the file itself and only audio containers: a playlist or stream description must
    // not make the decoder open other files or the network.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kContainers, 0);
    // The file: prefix makes FFmpeg take the whole path as a local file name, so a path containing
    // a colon is not read as some other protocol.
    const std::string url = "file:" + path;
    const int opened = avformat_open_input(&format, url.c_str(), nullptr, &options);
    // The options dictionary is freed on every path, including the failure below.
    av_dict_free(&options);
    if (opened < 0) {
        error = "Die Datei lässt sich nicht als Audiodatei öffnen.";
        return false;
    }
    m_format.reset(format);
    if (avformat_find_stream_info(format, nullptr) < 0) {
        error = "Die Datei enthält keine lesbaren Audiodaten.";
        return false;
    }
    const AVCodec* codec = nullptr;
    m_stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (m_stream < 0 || !codec) {
        error = "Die Datei enthält keinen Audiostrom, den FFmpeg dekodieren kann.";
        return false;
    }
    // All other streams are set to be discarded, such as cover art or a second audio track; run
    // also skips any of their packets that still arrive.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = static_cast<int>(i) == m_stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    m_codec.reset(avcodec_alloc_context3(codec));
    if (!m_codec || avcodec_parameters_to_context(m_codec.get(), format->streams[m_stream]->codecpar) < 0) {
        error = "Der Audiostrom lässt sich nicht dekodieren.";
        return false;
    }
    m_codec->thread_count = 1; // the workers already use every core
    if (avcodec_open2(m_codec.get(), codec, nullptr) < 0) {
        error = "Der Audiostrom lässt sich nicht dekodieren.";
        return false;
    }
    // Chromaprint gets the same rate and single channel that feed's resampler produces, so it
    // needs no conversion of its own.
    m_print.reset(chromaprint_new(CHROMAPRINT_ALGORITHM_DEFAULT));
    if (!m_print || !chromaprint_start(m_print.get(), kRate, 1)) {
        error = "Chromaprint lässt sich nicht starten.";
        return false;
    }
    return true;
}

bool Decoder::feed(const AVFrame* frame)
{
    // The resampler is built from the first decoded frame, because only a frame tells the real
    // sample format, rate and layout. A frame without a channel count is taken as stereo.
    if (!m_swr) {
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        AVChannelLayout in {};
        if (frame->ch_layout.nb_channels > 0)
            av_channel_layout_copy(&in, &frame->ch_layout);
        else
            av_channel_layout_default(&in, 2);
        SwrContext* swr = nullptr;
        const int rc = swr_alloc_set_opts2(&swr, &mono, AV_SAMPLE_FMT_S16, kRate, &in,
                                           static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&in);
        m_swr.reset(swr);
        // The context is already owned by m_swr here, so on failure the closer frees it and the
        // false return stops the run.
        if (rc < 0 || swr_init(swr) < 0)
            return false;
    }
    // This is an upper bound on output samples for the frame plus whatever the resampler still
    // buffers. Zero means nothing to hand on yet, which is not an error.
    const int most = swr_get_out_samples(m_swr.get(), frame->nb_samples);
    if (most <= 0)
        return true;
    m_buffer.resize(static_cast<size_t>(most));
    auto* out = reinterpret_cast<uint8_t*>(m_buffer.data());
    const int got = swr_convert(m_swr.get(), &out, most, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    if (got < 0)
        return false;
    // Only the samples still wanted are fed. For example, 500 converted samples with 300 left
    // feeds 300 and ends the run.
    const int take = static_cast<int>(std::min<int64_t>(got, m_samplesLeft));
    if (take > 0 && !chromaprint_feed(m_print.get(), m_buffer.data(), take))
        return false;
    m_samplesLeft -= take;
    // Returns false both on an error and when the budget is spent, and either way run stops
    // reading.
    return m_samplesLeft > 0;
}

AudioFingerprint Decoder::run(const std::string& path)
{
    AudioFingerprint result;
    if (!open(path, result.error))
        return result;
    // duration is in microseconds (AV_TIME_BASE), so dividing by 1000 gives milliseconds, capped
    // at INT32_MAX. For example, 245,000,000 becomes 245,000.
    if (m_format->duration > 0)
        result.durationMs = static_cast<int32_t>(std::min<int64_t>(m_format->duration / 1000, INT32_MAX));
    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
    bool more = true;
    // A frame the decoder refuses is skipped, as a player would; only a file that gives no
    // sound at all fails.
    while (more && av_read_frame(m_format.get(), packet.get()) >= 0) {
        if (packet->stream_index == m_stream && avcodec_send_packet(m_codec.get(), packet.get()) >= 0)
            while (more && avcodec_receive_frame(m_codec.get(), frame.get()) >= 0)
                more = feed(frame.get());
        av_packet_unref(packet.get());
    }
    // A null packet puts the decoder into drain mode so that frames it still buffers reach feed.
    // This is skipped once feed has stopped the run.
    if (more && avcodec_send_packet(m_codec.get(), nullptr) >= 0)
        while (more && avcodec_receive_frame(m_codec.get(), frame.get()) >= 0)
            more = feed(frame.get());
    // An untouched budget means no frame reached Chromaprint, whatever the cause.
    if (m_samplesLeft == int64_t(kRate) * kFingerprintSeconds) {
        result.error = "Die Datei enthält keine dekodierbaren Audiodaten.";
        return result;
    }
    uint32_t* items = nullptr;
    int count = 0;
    // A failure to finish or to fetch the raw items is reported with the same too-short message.
    if (!chromaprint_finish(m_print.get()) || !chromaprint_get_raw_fingerprint(m_print.get(), &items, &count)) {
        result.error = "Die Aufnahme ist zu kurz für einen Fingerabdruck.";
        return result;
    }
    result.items.assign(items, items + count);
    // The item array belongs to Chromaprint and is freed with its own function once it has been
    // copied.
    chromaprint_dealloc(items);
    if (result.items.empty())
        result.error = "Die Aufnahme ist zu kurz für einen Fingerabdruck.";
    return result;
}

} // namespace

AudioFingerprint fingerprintFile(const std::string& nativePath)
{
    // Silences FFmpeg's logging for the whole process.
    av_log_set_level(AV_LOG_QUIET);
    return Decoder().run(nativePath);
}

std::string encodeFingerprintItems(const std::vector<uint32_t>& items)
{
    std::string out;
    // Four bytes per item, lowest first. For example, 0x11223344 becomes 44 33 22 11.
    out.reserve(items.size() * 4);
    for (uint32_t v : items)
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

std::vector<uint32_t> decodeFingerprintItems(std::string_view bytes)
{
    // Bytes past the last full group of four are ignored, so 10 bytes give 2 items.
    std::vector<uint32_t> items(bytes.size() / 4);
    for (size_t n = 0; n < items.size(); ++n)
        for (int i = 3; i >= 0; --i)
            items[n] = (items[n] << 8) | static_cast<uint8_t>(bytes[4 * n + static_cast<size_t>(i)]);
    return items;
}

} // namespace rh
