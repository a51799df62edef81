/*
 * Sorts libzip's error codes into a few fixed kinds of message. The unsupported and invalid kinds
 * add libzip's own wording, the others hide it.
 */
#include "zip/error.h"

#include <zip.h>

namespace tarnwick {

Failure zip_failure(zip_error* error) {
  switch (zip_error_code_zip(error)) {
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_WRITE:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
    case ZIP_ER_CLOSE: return failure("i/o error");
    case ZIP_ER_NOENT: return failure("specified file not found in archive");
    case ZIP_ER_WRONGPASSWD: return failure("provided password is incorrect");
    case ZIP_ER_MULTIDISK:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD: return failure("unsupported Zip archive: {}", zip_error_strerror(error));
    // Takes each code not named above, such as the ZIP_ER_INCONS that ZipEntry::read reports for a
    // wrong size.
    default: return failure("invalid Zip archive: {}", zip_error_strerror(error));
  }
}

Failure zip_failure(int error_code) {
  zip_error_t error;
  zip_error_init_with_code(&error, error_code);
  // The text must be built before zip_error_fini, which frees the string that libzip may have made
  // for it.
  Failure described = zip_failure(&error);
  zip_error_fini(&error);
  return described;
}

}  // namespace tarnwick
