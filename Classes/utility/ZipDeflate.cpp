/*
 * Compresses a whole buffer in one zlib call into the headerless form that zip entries hold.
 */
#include "Classes/utility/ZipDeflate.h"

#include <zlib.h>

bool deflateRaw(const unsigned char* data, std::size_t size, std::vector<unsigned char>& out)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound gives the worst case, so a single finishing call has room to end the stream;
    // the vector is then cut to the bytes written.
    out.resize(deflateBound(&stream, static_cast<uLong>(size)));
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return status == Z_STREAM_END;
}
