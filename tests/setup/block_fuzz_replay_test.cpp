#include <dirent.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "fuzz/block/block_fuzz.h"

TEST(block_fuzz, replays_every_seed)
{
    DIR* d = opendir(SEED_DIR);
    ASSERT_NE(d, nullptr);
    int seeds = 0;
    while (struct dirent* e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        std::string path = std::string(SEED_DIR) + "/" + e->d_name;
        std::vector<uint8_t> data;
        FILE* f = fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr) << path;
        int c;
        while ((c = fgetc(f)) != EOF)
            data.push_back(static_cast<uint8_t>(c));
        fclose(f);
        EXPECT_EQ(block_fuzz_one(data.data(), data.size()), 0) << path;
        seeds++;
    }
    closedir(d);
    EXPECT_GE(seeds, 5);
}
