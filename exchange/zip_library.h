#ifndef MELIRA_EXCHANGE_ZIP_LIBRARY_H_
#define MELIRA_EXCHANGE_ZIP_LIBRARY_H_

#include <zip.h>

#include "platform/shared_library.h"

namespace melira {

// The libzip functions the reader of compressed MusicXML uses, each called
// as `zip->name(...)`.
#define MELIRA_ZIP_FUNCTIONS(X)                                                              \
  X(zip_error_init) X(zip_error_fini) X(zip_source_buffer_create) X(zip_source_free)         \
  X(zip_open_from_source) X(zip_discard) X(zip_get_num_entries) X(zip_name_locate)           \
  X(zip_stat_init) X(zip_stat_index) X(zip_fopen_index) X(zip_fread) X(zip_fclose)

struct ZipLibrary {
  MELIRA_ZIP_FUNCTIONS(MELIRA_FUNCTION_POINTER)
};

// libzip (libzip.so.4), loaded the first time a compressed MusicXML file is
// read: with the cryptography it links, it would cost every start of the
// program some 1.5 MiB. Null when it is missing or lacks one of the
// functions; asking again gives the same answer. Safe from any thread.
const ZipLibrary* Zip();

}  // namespace melira

#endif  // MELIRA_EXCHANGE_ZIP_LIBRARY_H_
