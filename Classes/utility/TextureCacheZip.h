#pragma once

#include "platform/base/Object.h"

namespace plat {
class Texture2D;
}  // namespace plat

class textureZipStruct;

// A requester's callback for a threaded archive picture load.
using SEL_TextureZip = void (plat::Object::*)(textureZipStruct*);

// The texture cache's loading of pictures from password-protected archive
// entries: at once (`addImageInZip`) or on one loader thread
// (`addImageAsyncInZipFile`). Archives are named as in the app package and
// read from their copies in the writable folder; entry names are looked up
// inside the archives only, and the cache key of a picture is its entry name.
//
// The threaded load: the loader thread takes requests from a queue (one
// mutex guards the queue together with the condition variable it sleeps
// on), reads and decodes the entry, and queues the result, success or
// failure, for the main thread. A delivery step, scheduled every frame while
// requests are in flight, takes at most one result a frame: a decoded
// picture becomes a texture in the cache and the requester is called back
// with it; a dropped request (unsupported name, unreadable or undecodable
// entry) calls nothing. Either way the requester is released and the count in
// flight drops; at 0 the step is unscheduled. The loader never touches the
// texture cache or a requester, and requesters are retained and released on
// the main thread only.
//
// The loader stops when the texture cache is destroyed (or on
// `shutdownLoader`): quit flag, signal, join, then the queued results are
// freed and their requesters released without callbacks.
class TextureCacheZip {
public:
    static plat::Texture2D* addImageInZip(const char* archive, const char* entry, const char* password);

    static void addImageAsyncInZipFile(const char* entry, plat::Object* target, SEL_TextureZip callback,
                                       const char* archive, const char* password);
    template <class T>
    static void addImageAsyncInZipFile(const char* entry, T* target, void (T::*callback)(textureZipStruct*),
                                       const char* archive, const char* password)
    {
        addImageAsyncInZipFile(entry, static_cast<plat::Object*>(target), static_cast<SEL_TextureZip>(callback),
                               archive, password);
    }

    // The main-thread delivery step, scheduled every frame by the loader
    // itself while requests are in flight.
    static void deliverStep(float elapsed);
    [[nodiscard]] static bool isDeliveryScheduled();
    [[nodiscard]] static int getRequestsInFlight();
    // Results the loader has queued that the delivery step has not taken.
    [[nodiscard]] static int getResultsWaiting();
    static void shutdownLoader();
};
