// SPDX-License-Identifier: MIT
// Helper for compare.sh:
//   szdd_bench_tool sample text|binary OUT [SIZE]   writes a sample of SIZE
//                                                   bytes (32 MiB by default)
//   szdd_bench_tool mspack IN OUT            expands IN with libmspack

#include "bench/szdd/sample_data.h"

#include <mspack.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

// Picks the mode from the argument count and the first word, so a known word with the wrong number
// of arguments ends at the usage text. Exit status 2 means the arguments were refused, 1 that
// writing or expanding failed.
int main(int argc, char** argv) {
    if ((argc == 4 || argc == 5) && std::string_view(argv[1]) == "sample") {
        std::size_t size = corvex::bench::kSampleSize;
        if (argc == 5) {
            char* end = nullptr;
            size = std::strtoull(argv[4], &end, 10);
            // strtoull stops at the first character it can't use, so "12k" leaves end at 'k' and
            // is refused; an empty argument converts to 0 and fails the second test.
            if (*end != '\0' || size == 0) {
                std::fprintf(stderr, "szdd_bench_tool: bad size '%s'\n", argv[4]);
                return 2;
            }
        }
        std::vector<std::uint8_t> data = corvex::bench::Sample(argv[2], size);
        // Size 0 was refused above, so an empty vector here points to the kind.
        if (data.empty()) {
            std::fprintf(stderr, "szdd_bench_tool: unknown sample '%s'\n", argv[2]);
            return 2;
        }
        std::ofstream out(argv[3], std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        return out ? 0 : 1;
    }
    if (argc == 4 && std::string_view(argv[1]) == "mspack") {
        msszdd_decompressor* d = mspack_create_szdd_decompressor(nullptr);
        int rc = d->decompress(d, argv[2], argv[3]);
        // Destroyed before rc is tested, so the failure return releases it too.
        mspack_destroy_szdd_decompressor(d);
        if (rc != MSPACK_ERR_OK) {
            std::fprintf(stderr, "szdd_bench_tool: libmspack error %d\n", rc);
            return 1;
        }
        return 0;
    }
    std::fputs(
        "usage: szdd_bench_tool sample text|binary OUT [SIZE] | szdd_bench_tool mspack IN OUT\n",
        stderr);
    return 2;
}
