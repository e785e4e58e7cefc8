// SPDX-License-Identifier: MIT
#pragma once

// The LZ layer: SZDD expansion and compression on injected I/O, and the file
// calls the installer's copy engine uses. Include this or the single headers.

#include "platform/lz/compress.h"
#include "platform/lz/expand.h"
#include "platform/lz/io.h"
#include "platform/lz/lz_file.h"
#include "platform/lz/status.h"
#include "platform/lz/szdd_header.h"
