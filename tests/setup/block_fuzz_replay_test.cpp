/*
 * Replays the stored seed inputs of two fuzz entries as ordinary tests. replay reads each file of
 * a folder whole and hands its bytes to the entry, which must report success for every seed. Each
 * folder must also hold a minimum number of seeds.
 */
#include <dirent.h>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "fuzz/block/block_fuzz.h"
#include "fuzz/settings/settings_fuzz.h"

namespace {
// Runs one fuzz entry on every seed of a folder; the number of seeds.
int replay(const char* dir, const std::function<bool(const std::vector<uint8_t>&)>& holds)
{
    DIR* d = opendir(dir);
    EXPECT_NE(d, nullptr) << dir;
    if (!d)
        return 0;
    int seeds = 0;
    while (struct dirent* e = readdir(d)) {
        // Skips . and .. and any hidden file.
        if (e->d_name[0] == '.')
            continue;
        std::string path = std::string(dir) + "/" + e->d_name;
        std::vector<uint8_t> data;
        FILE* f = fopen(path.c_str(), "rb");
        EXPECT_NE(f, nullptr) << path;
        if (!f)
            continue;
        int c;
        while ((c = fgetc(f)) != EOF)
            data.push_back(static_cast<uint8_t>(c));
        fclose(f);
        EXPECT_TRUE(holds(data)) << path;
        seeds++;
    }
    closedir(d);
    return seeds;
}
}  // namespace

TEST(block_fuzz, replays_every_seed)
{
    // block_fuzz_one signals success with 0 and settings_fuzz_one with true; at least 5 and 10
    // seeds must be found.
    EXPECT_GE(replay(SEED_DIR, [](const std::vector<uint8_t>& d) { return block_fuzz_one(d.data(), d.size()) == 0; }),
              5);
}

TEST(settings_fuzz, replays_every_seed)
{
    EXPECT_GE(replay(SETTINGS_SEED_DIR,
                     [](const std::vector<uint8_t>& d) { return settings_fuzz_one(d.data(), d.size()); }),
              10);
}
