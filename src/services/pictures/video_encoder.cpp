/*
 * Encodes raw frames and writes them into one container file, with everything kept in a single set
 * of variables, so a second video cannot be open beside the first. open_video opens the file, then
 * sets up the container, then the codec, which reads the container's flags. add_video_frame fills
 * one reused frame and write_packets moves what the encoder yields into the container, whose bytes
 * reach the file through write_bytes and seek_bytes. close_video drains the encoder and writes the
 * trailer before the file is closed; after a failure it discards the file instead.
 */
#include "services/pictures/video_encoder.hpp"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "common/replace_file.hpp"

namespace torvex {

namespace {

// The unit of frame times: a frame at time 90 is shown after one and a half seconds.
constexpr AVRational FRAME_TIME{1, 60};
constexpr int IO_BUFFER_BYTES = 1 << 16;

// What the shareable form gives up for size and speed: VP9 at a constant
// quality, encoded as fast as libvpx goes.
constexpr char SHAREABLE_QUALITY[] = "32";
constexpr char SHAREABLE_SPEED[] = "8";

struct FormChoice {
    const char* extension;
    VideoForm form;
};

constexpr FormChoice FORMS[] = {{".mkv", VideoForm::Lossless}, {".webm", VideoForm::Shareable}};

// The name must be longer than its extension: "a.mkv" names a form, ".mkv" alone does not.
std::optional<VideoForm> form_named(const char* path) {
    const std::size_t length = std::strlen(path);
    for (const FormChoice& choice : FORMS) {
        const std::size_t extension = std::strlen(choice.extension);
        if (length > extension && strcasecmp(path + length - extension, choice.extension) == 0) return choice.form;
    }
    return std::nullopt;
}

// The file being written and what encodes into it.
namespace state {
StreamedFile file;
AVFormatContext* container = nullptr;
// Owned by the container and freed with it, so free_encoder only clears the pointer.
AVStream* stream = nullptr;
AVCodecContext* codec = nullptr;
AVFrame* frame = nullptr;
AVPacket* packet = nullptr;
SwsContext* conversion = nullptr;  // to the shareable form's YUV; none for the lossless form
// Set by the first frame that fails; later frames are then refused and close_video drops the file.
bool failed = false;
}  // namespace state

// The bytes the container hands its writer: constant from FFmpeg 7 on.
#if LIBAVFORMAT_VERSION_MAJOR < 61
using ContainerBytes = uint8_t*;
#else
using ContainerBytes = const uint8_t*;
#endif

// A short write counts as an error, which the container's writer remembers in its error field
// until close_video looks there.
int write_bytes(void*, ContainerBytes bytes, int size) {
    return std::fwrite(bytes, 1, size, state::file.file) == static_cast<std::size_t>(size) ? size : AVERROR(EIO);
}

int64_t seek_bytes(void*, int64_t offset, int whence) {
    // This request asks for the file's size instead of a move; a negative answer says it is not
    // known.
    if (whence == AVSEEK_SIZE) return -1;
    // AVSEEK_FORCE is a flag of FFmpeg's added to WHENCE, which fseeko would not understand.
    if (fseeko(state::file.file, offset, whence & ~AVSEEK_FORCE) != 0) return AVERROR(EIO);
    return ftello(state::file.file);
}

// Also works on a half-built encoder, as the free functions accept null, and leaves the state
// ready for the next open_video.
void free_encoder() {
    if (state::container != nullptr) {
        if (state::container->pb != nullptr) {
            // The writer was supplied from outside, so avformat_free_context would leave it and
            // its buffer behind. The buffer is taken from the writer because FFmpeg may have
            // replaced the one first allocated.
            av_freep(&state::container->pb->buffer);
            avio_context_free(&state::container->pb);
        }
        avformat_free_context(state::container);
    }
    avcodec_free_context(&state::codec);
    av_frame_free(&state::frame);
    av_packet_free(&state::packet);
    sws_freeContext(state::conversion);
    state::container = nullptr;
    state::stream = nullptr;
    state::conversion = nullptr;
    state::failed = false;
}

// Needs the container already set up. On failure it leaves what it has built for discard_video to
// free.
bool set_up_codec(VideoForm form, int width, int height) {
    const AVCodec* encoder =
        avcodec_find_encoder_by_name(form == VideoForm::Lossless ? "ffv1" : "libvpx-vp9");
    if (encoder == nullptr) return false;
    state::codec = avcodec_alloc_context3(encoder);
    if (state::codec == nullptr) return false;
    state::codec->width = width;
    state::codec->height = height;
    state::codec->time_base = FRAME_TIME;
    state::codec->framerate = av_inv_q(FRAME_TIME);
    // Blue, green, red in bytes of their own: FFV1 keeps them exactly.
    state::codec->pix_fmt = form == VideoForm::Lossless ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_YUV420P;
    if (form == VideoForm::Shareable) {
        av_opt_set(state::codec->priv_data, "crf", SHAREABLE_QUALITY, 0);
        av_opt_set(state::codec->priv_data, "cpu-used", SHAREABLE_SPEED, 0);
        av_opt_set(state::codec->priv_data, "deadline", "realtime", 0);
        // With a rate of 0, libvpx takes crf as a constant quality, not as a quality held under a
        // target rate.
        state::codec->bit_rate = 0;
        state::conversion = sws_getContext(width, height, AV_PIX_FMT_BGR0, width, height, AV_PIX_FMT_YUV420P,
                                           SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (state::conversion == nullptr) return false;
    }
    // Such containers keep the codec's setup data in their own header. The flag has to be set
    // before the codec is opened.
    if (state::container->oformat->flags & AVFMT_GLOBALHEADER) state::codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(state::codec, encoder, nullptr) < 0) return false;
    // The stream comes after avcodec_open2, since opening fills in setup data that the stream's
    // parameters must carry.
    state::stream = avformat_new_stream(state::container, nullptr);
    if (state::stream == nullptr || avcodec_parameters_from_context(state::stream->codecpar, state::codec) < 0) {
        return false;
    }
    // Only a proposal: avformat_write_header may choose another time base, which is why
    // write_packets rescales.
    state::stream->time_base = FRAME_TIME;
    state::frame = av_frame_alloc();
    state::packet = av_packet_alloc();
    if (state::frame == nullptr || state::packet == nullptr) return false;
    state::frame->format = state::codec->pix_fmt;
    state::frame->width = width;
    state::frame->height = height;
    return av_frame_get_buffer(state::frame, 0) >= 0;
}

// The container writes through the new file, seeking back to complete its
// header; a device or a FIFO, written directly, is not seekable.
bool set_up_container(VideoForm form) {
    if (avformat_alloc_output_context2(&state::container, nullptr, form == VideoForm::Lossless ? "matroska" : "webm",
                                       nullptr) < 0) {
        return false;
    }
    auto* buffer = static_cast<uint8_t*>(av_malloc(IO_BUFFER_BYTES));
    if (buffer == nullptr) return false;
    state::container->pb = avio_alloc_context(buffer, IO_BUFFER_BYTES, 1, nullptr, nullptr, write_bytes, seek_bytes);
    if (state::container->pb == nullptr) {
        // No writer exists yet to own the buffer, so free_encoder could not find it.
        av_free(buffer);
        return false;
    }
    state::container->pb->seekable = state::file.placed.descriptor < 0 ? 0 : AVIO_SEEKABLE_NORMAL;
    return true;
}

// Writes the packets the encoder has ready.
bool write_packets() {
    for (;;) {
        const int received = avcodec_receive_packet(state::codec, state::packet);
        // EAGAIN means the encoder wants another frame, which can happen before it has given any
        // packet; EOF comes once close_video has drained it.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
        if (received < 0) return false;
        // With a stream counted in milliseconds, time 3 becomes 50.
        av_packet_rescale_ts(state::packet, state::codec->time_base, state::stream->time_base);
        state::packet->stream_index = state::stream->index;
        // This call takes over the packet's data and leaves the packet blank for the next turn.
        if (av_interleaved_write_frame(state::container, state::packet) < 0) return false;
    }
}

}  // namespace

bool names_video_format(const char* path) { return form_named(path).has_value(); }

bool open_video(const char* path, int width, int height) {
    discard_video();
    const std::optional<VideoForm> form = form_named(path);
    if (!form) return false;
    // The libraries' own messages would go to standard error: failures are
    // the caller's to report.
    av_log_set_level(AV_LOG_QUIET);
    if (!open_streamed_file(path, state::file)) return false;
    if (!set_up_container(*form) || !set_up_codec(*form, width, height) ||
        avformat_write_header(state::container, nullptr) < 0) {
        discard_video();
        return false;
    }
    return true;
}

bool add_video_frame(const uint8_t* pixels, int stride, int64_t time) {
    if (state::codec == nullptr || state::failed) return false;
    // The encoder may still hold the buffer of the previous frame; writing into it would change a
    // picture not yet encoded.
    bool added = av_frame_make_writable(state::frame) >= 0;
    if (added && state::conversion != nullptr) {
        const uint8_t* const planes[] = {pixels};
        const int strides[] = {stride};
        added = sws_scale(state::conversion, planes, strides, 0, state::codec->height, state::frame->data,
                          state::frame->linesize) == state::codec->height;
    } else if (added) {
        // Copied row by row, because the frame's rows may be padded to more than four bytes a
        // pixel.
        for (int y = 0; y < state::codec->height; ++y) {
            std::memcpy(state::frame->data[0] + y * state::frame->linesize[0], pixels + y * stride,
                        4 * static_cast<std::size_t>(state::codec->width));
        }
    }
    state::frame->pts = time;
    added = added && avcodec_send_frame(state::codec, state::frame) >= 0 && write_packets();
    state::failed = !added;
    return added;
}

bool close_video() {
    if (state::codec == nullptr) return false;
    // A null frame tells the encoder that no more will come, so that it releases the packets it
    // held back. The trailer must follow the last of them.
    const bool ended = !state::failed && avcodec_send_frame(state::codec, nullptr) >= 0 && write_packets() &&
                       av_write_trailer(state::container) == 0;
    // The last bytes may still be in the buffer, and their failure shows in the error field only
    // after the flush.
    if (state::container->pb != nullptr) avio_flush(state::container->pb);
    const bool written = ended && state::container->pb->error == 0;
    // Frees the writer too, so its error has to be read before this.
    free_encoder();
    if (!written) {
        discard_streamed_file(state::file);
        return false;
    }
    return close_streamed_file(state::file);
}

void discard_video() {
    free_encoder();
    discard_streamed_file(state::file);
}

}  // namespace torvex
