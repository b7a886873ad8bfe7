// SPDX-License-Identifier: MIT
// The content check on an open save, and the one read of the head it passes on.
#include "SaveFile.h"

#include "SaveFileAccess.h"

#include <algorithm>
#include <vector>

namespace savefile {

using namespace internal;

namespace {

// The check's verdict as an outcome: what the contents are and what to rename the file to.
Outcome Verdict(const std::string& path, SaveType named, const ContentCheck& check,
                std::int64_t size) {
    switch (check.result) {
    case ContentCheck::Result::Fits:
        return {};
    case ContentCheck::Result::TooLarge: {
        Outcome outcome = Failure(Status::TooLarge);
        outcome.size = size;
        return outcome;
    }
    case ContentCheck::Result::NotASave:
        return Failure(Status::NotHeroes2);
    case ContentCheck::Result::OtherKind: {
        Outcome outcome = Failure(Status::OtherKind);
        outcome.named = named;
        outcome.found = check.found;
        outcome.renameTo = RenamedFor(path, check.found);
        return outcome;
    }
    case ContentCheck::Result::WrongSlot: {
        Outcome outcome = Failure(Status::WrongSlot);
        outcome.named = named;
        outcome.slot = check.slot;
        return outcome;
    }
    }
    return Failure(Status::NotHeroes2);
}

} // namespace

// Whether the open file holds the save its name says, as far as the file goes.
Outcome internal::CheckContent(const SaveFile& file, const std::string& path, SaveType named,
                               std::int64_t size) {
    const std::size_t wanted = std::min<std::size_t>(ContentCheckLength(named),
                                                     size > 0 ? static_cast<std::size_t>(size) : 0);
    std::vector<std::uint8_t> head(wanted);
    const std::size_t got = SaveFileAccess::readInto(file, 0, head.data(), head.size());
    if (Outcome read = AfterReads(file); !read.ok()) return read;
    return Verdict(path, named, CheckContent(named, head.data(), got, size), size);
}

Outcome ReadCheckedHead(const std::string& path, std::int64_t end, std::vector<std::uint8_t>& out) {
    const std::optional<SaveType> named = TypeOf(path);
    if (!named) return Failure(Status::UnknownKind);
    std::int64_t fileSize = 0;
    if (Outcome read = ReadSaveBlock(path, 0, static_cast<std::size_t>(end), out, &fileSize);
        !read.ok())
        return read;
    return Verdict(path, *named,
                   CheckContent(*named, out.data(),
                                std::min(out.size(), ContentCheckLength(*named)), fileSize),
                   fileSize);
}

} // namespace savefile
