/*
 * Writes zip archives with libzip and then edits their raw bytes where a test wants an archive
 * that misstates its contents. write_zip adds the members and closes the archive, which puts the
 * file on disk; only then can declare_sizes load it, let declare_size patch the headers of each
 * member with a declared size, and write it back. damage_stored_member works on a finished file
 * and changes one byte of a member's data, leaving its headers alone.
 */
#include "support/zip_writer.hpp"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace test_support {

namespace {

// The archive's fields, little-endian: the end of the central directory,
// each entry of that directory and each member's local header.
constexpr uint32_t END_SIGNATURE = 0x06054B50, ENTRY_SIGNATURE = 0x02014B50, LOCAL_SIGNATURE = 0x04034B50;
// Offsets count from the first byte of each record's signature. END_BYTES is the end record
// without an archive comment.
constexpr std::size_t END_BYTES = 22, END_ENTRIES_AT = 10, END_DIRECTORY_AT = 16;
// ENTRY_NAME_AT is also the length of an entry's fixed part, which the walk in declare_size relies
// on.
constexpr std::size_t ENTRY_CRC_AT = 16, ENTRY_SIZE_AT = 24, ENTRY_NAME_LENGTH_AT = 28, ENTRY_EXTRA_LENGTH_AT = 30,
                      ENTRY_COMMENT_LENGTH_AT = 32, ENTRY_LOCAL_AT = 42, ENTRY_NAME_AT = 46;
constexpr std::size_t LOCAL_CRC_AT = 14, LOCAL_SIZE_AT = 22;

// Each byte is widened before its shift, as a byte of 0x80 or more shifted by 24 would not fit an
// int. The bytes 50 4B 05 06 give 0x06054B50.
uint32_t get32(const std::vector<uint8_t>& bytes, std::size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

uint16_t get16(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void put32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Puts the member's declared size, and the CRC-32 of as many of its
// bytes, into its entry of the central directory and its local header.
bool declare_size(std::vector<uint8_t>& archive, const ZipMember& member) {
    // Looks for the end record in the last 22 bytes only, which holds because write_zip sets no
    // archive comment.
    if (archive.size() < END_BYTES || get32(archive, archive.size() - END_BYTES) != END_SIGNATURE) return false;
    const std::size_t end = archive.size() - END_BYTES;
    // A declared 10 for 100 bytes gives the CRC of the first 10, and a declared 200 that of all
    // 100. The caller has made sure that declared_size is set.
    const std::size_t size = std::min<std::size_t>(*member.declared_size, member.bytes.size());
    const auto crc = static_cast<uint32_t>(crc32_z(crc32_z(0, nullptr, 0), member.bytes.data(), size));
    std::size_t entry = get32(archive, end + END_DIRECTORY_AT);
    // An entry's fixed part must fit before the end record, or its fields would be read from
    // beyond the directory.
    for (uint16_t i = 0; i < get16(archive, end + END_ENTRIES_AT) && entry + ENTRY_NAME_AT <= end; ++i) {
        if (get32(archive, entry) != ENTRY_SIGNATURE) return false;
        const uint16_t name_length = get16(archive, entry + ENTRY_NAME_LENGTH_AT);
        const std::string name(archive.begin() + static_cast<std::ptrdiff_t>(entry + ENTRY_NAME_AT),
                               archive.begin() + static_cast<std::ptrdiff_t>(entry + ENTRY_NAME_AT + name_length));
        // The first match is the only one, as zip_file_add without an overwrite flag refuses a
        // name already in the archive.
        if (name == member.name) {
            const std::size_t local = get32(archive, entry + ENTRY_LOCAL_AT);
            if (get32(archive, local) != LOCAL_SIGNATURE) return false;
            // The size and CRC stand in both the directory and the local header; changing one
            // alone would make the two disagree.
            for (const auto& [crc_at, size_at] : {std::pair{entry + ENTRY_CRC_AT, entry + ENTRY_SIZE_AT},
                                                  std::pair{local + LOCAL_CRC_AT, local + LOCAL_SIZE_AT}}) {
                put32(archive, crc_at, crc);
                put32(archive, size_at, *member.declared_size);
            }
            return true;
        }
        // The next entry follows the variable parts: a name of 5 bytes with no extra field or
        // comment moves on by 46 + 5 = 51.
        entry += ENTRY_NAME_AT + name_length + get16(archive, entry + ENTRY_EXTRA_LENGTH_AT) +
                 get16(archive, entry + ENTRY_COMMENT_LENGTH_AT);
    }
    return false;
}

// Rewrites the archive with the sizes its members declare instead of theirs.
bool declare_sizes(const std::string& path, const std::vector<ZipMember>& members) {
    // With nothing to declare, the file stays exactly as libzip wrote it.
    if (std::none_of(members.begin(), members.end(), [](const ZipMember& m) { return m.declared_size.has_value(); })) {
        return true;
    }
    std::vector<uint8_t> archive;
    {
        // The block closes this stream before the same path is opened for truncation below.
        std::ifstream in(path, std::ios::binary);
        archive.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (const ZipMember& member : members) {
        // Nothing has been written back yet, so a failure here leaves the file as libzip closed
        // it.
        if (member.declared_size && !declare_size(archive, member)) return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    // Flushing brings out a failed write while it can still be returned; the destructor would drop
    // it.
    return static_cast<bool>(out.flush());
}

}  // namespace

bool write_zip(const std::string& path, const std::vector<ZipMember>& members) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) return false;
    bool written = true;
    for (const ZipMember& member : members) {
        // The archive reads the buffers when it is closed: they stay the caller's until then.
        zip_source_t* source = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive owns a source only once it has been added; after a failure it is still
            // ours to free. A null source is ignored.
            zip_source_free(source);
            written = false;
            break;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 member.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    if (!written) {
        // Drops the archive without writing the members added so far.
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0 && declare_sizes(path, members);
}

// Works only for a stored member, whose bytes appear unchanged in the file. bytes must hold at
// least 64, at must lie within it, and the first place where those 64 match is taken for the
// member's data.
bool damage_stored_member(const std::string& path, const std::vector<uint8_t>& bytes, std::size_t at) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const std::vector<uint8_t> archive{std::istreambuf_iterator<char>(file), {}};
    const auto data = std::search(archive.begin(), archive.end(), bytes.begin(), bytes.begin() + 64);
    if (data == archive.end()) return false;
    file.clear();
    file.seekp(data - archive.begin() + static_cast<std::ptrdiff_t>(at));
    // Flips one bit, so 0x41 becomes 0x01 and the recorded CRC no longer fits. The value comes
    // from bytes, not from the file, so a second call does not undo the first.
    file.put(static_cast<char>(bytes[at] ^ 0x40));
    return static_cast<bool>(file.flush());
}

}  // namespace test_support
