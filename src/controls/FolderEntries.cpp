// SPDX-License-Identifier: MIT
#include "FolderEntries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <future>
#include <iterator>
#include <memory>

namespace controls {
namespace {

// Windows-1252 at 0x80-0x9F; the five bytes it leaves undefined show as the replacement
// character. From 0xA0 on it agrees with Latin-1.
constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// The length of the valid UTF-8 sequence at `p`, 0 when there is none.
int Utf8Length(const unsigned char* p, const unsigned char* end) {
    const unsigned char b = p[0];
    if (b < 0x80) return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;  // no overlong forms
        if (b == 0xED) high = 0x9F; // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (end - p < length) return 0;
    if (p[1] < low || p[1] > high) return 0;
    for (int i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return length;
}

// From this many files on, the two halves of a listing are decoded and sorted at once.
constexpr std::size_t kHalvedFrom = 20000;

} // namespace

FolderReader::FolderReader(const QByteArray& folder) : dir_(opendir(folder.constData())) {}

bool FolderReader::read(std::size_t count) {
    if (!dir_) return true;
    const int fd = dirfd(dir_.get());
    for (std::size_t i = 0; i < count; ++i) {
        const dirent* entry = readdir(dir_.get());
        if (!entry) {
            dir_.reset();
            return true;
        }
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        bool file = entry->d_type == DT_REG;
        bool sub = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            // What a link points to, or an entry whose kind the folder does not tell; stat
            // only looks, it never opens, so it cannot wait on a FIFO.
            struct stat st {};
            if (fstatat(fd, entry->d_name, &st, 0) != 0) continue; // a broken link
            file = S_ISREG(st.st_mode);
            sub = S_ISDIR(st.st_mode);
        }
        // A put-back's new file while it is written (".SAVE1.GM1.4242-1.restore") is no save.
        if (file && !(name.startsWith('.') && name.endsWith(".restore")))
            entries_.files.push_back(name);
        else if (sub && !name.startsWith('.'))
            entries_.folders.push_back(name);
    }
    return false;
}

bool FolderReader::readAll(const std::atomic<bool>& stop) {
    // In steps, so that a reading no longer wanted ends soon.
    while (!stop.load(std::memory_order_relaxed))
        if (read(4096)) return true;
    return false;
}

bool ReadFolder(const QByteArray& folder, FolderEntries& entries) {
    FolderReader reader(folder);
    if (!reader.isOpen()) {
        entries = {};
        return false;
    }
    reader.read(std::size_t(-1));
    entries = std::move(reader.entries());
    return true;
}

FolderListing SortEntries(FolderEntries entries) {
    FolderListing listing;
    const auto before = [](const ListedFile& a, const ListedFile& b) {
        if (const int c = a.key.compare(b.key); c != 0) return c < 0;
        return a.name < b.name;
    };
    const auto decodeAndSort = [&](auto first, auto last) {
        std::vector<ListedFile> files;
        files.reserve(std::size_t(last - first));
        for (auto name = first; name != last; ++name) {
            QString text = DisplayName(*name);
            QString key = text.toCaseFolded();
            files.push_back({std::move(*name), std::move(text), std::move(key)});
        }
        std::sort(files.begin(), files.end(), before);
        return files;
    };
    auto& names = entries.files;
    if (names.size() < kHalvedFrom) {
        listing.files = decodeAndSort(names.begin(), names.end());
    } else {
        // A big folder's two halves at once, on two cores, then merged.
        const auto middle = names.begin() + std::ptrdiff_t(names.size() / 2);
        auto second =
            std::async(std::launch::async, [&] { return decodeAndSort(middle, names.end()); });
        std::vector<ListedFile> first = decodeAndSort(names.begin(), middle);
        std::vector<ListedFile> last = second.get();
        listing.files.reserve(names.size());
        std::merge(std::make_move_iterator(first.begin()), std::make_move_iterator(first.end()),
                   std::make_move_iterator(last.begin()), std::make_move_iterator(last.end()),
                   std::back_inserter(listing.files), before);
    }
    std::vector<std::pair<QString, QByteArray>> folders;
    folders.reserve(entries.folders.size());
    for (QByteArray& name : entries.folders)
        folders.emplace_back(DisplayName(name).toCaseFolded(), std::move(name));
    std::sort(folders.begin(), folders.end());
    listing.folders.reserve(folders.size());
    for (auto& [key, name] : folders)
        listing.folders.push_back(std::move(name));
    return listing;
}

QString DisplayName(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    if (std::all_of(p, end, [](unsigned char b) { return b < 0x80; }))
        return QString::fromLatin1(bytes); // the usual case, quickly
    QString text;
    text.reserve(bytes.size());
    while (p < end) {
        const int length = Utf8Length(p, end);
        if (length == 1) {
            text += QChar(*p);
        } else if (length > 1) {
            text += QString::fromUtf8(reinterpret_cast<const char*>(p), length);
        } else if (*p >= 0x80 && *p <= 0x9F) {
            text += QChar(kCp1252High[*p - 0x80]);
        } else {
            text += QChar(*p); // Latin-1 from 0xA0 on
        }
        p += length > 0 ? length : 1;
    }
    return text;
}

QByteArray JoinPath(const QByteArray& folder, const QByteArray& name) {
    if (folder.endsWith('/')) return folder + name;
    return folder + '/' + name;
}

} // namespace controls
