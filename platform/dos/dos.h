// SPDX-License-Identifier: MIT
#pragma once

// The DOS layer: drive letters mapped to host directories, DOS paths, file
// search, file stamps, directories, free space and the DOS error numbers.
// Include this or the single headers.

#include "platform/dos/dos_error.h"
#include "platform/dos/dos_services.h"
#include "platform/dos/dos_wildcard.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/file_stamp.h"
