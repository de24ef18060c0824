#pragma once
// libzip's reasons as text for the user.
#include <QString>

#include <zip.h>

namespace burgolan {

// Why zip_open failed, from the code it gave back.
inline QString zipOpenError(int code)
{
    zip_error_t why;
    zip_error_init_with_code(&why, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&why));
    zip_error_fini(&why);
    return text;
}

} // namespace burgolan
