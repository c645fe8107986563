#pragma once

#include <cstddef>
#include <new>

namespace plat {

// Memory for small objects that are made and dropped by the hundred (the
// records of a fight log): a freed block waits on a list of its thread for
// the next object of the same class, up to kKept blocks, instead of going
// back to the heap. A class uses it through its own operator new and delete:
//
//     static void* operator new(std::size_t size) { return RecycledBlocks<Foo>::take(size); }
//     static void operator delete(void* block, std::size_t size) { RecycledBlocks<Foo>::give(block, size); }
//
// A block of another size (a derived class) goes to the heap. Sanitizer
// builds use the heap for every block, so that a use after free shows.
template <class T>
class RecycledBlocks {
public:
    static constexpr std::size_t kKept = 4096;

    static void* take(std::size_t size)
    {
        if (!kRecycle || size != sizeof(T))
            return ::operator new(size);
        List& list = kept();
        if (!list.head)
            return ::operator new(size);
        Block* block = list.head;
        list.head = block->next;
        --list.count;
        return block;
    }

    static void give(void* memory, std::size_t size)
    {
        if (!memory)
            return;
        List& list = kept();
        if (!kRecycle || size != sizeof(T) || list.count >= kKept) {
            ::operator delete(memory);
            return;
        }
        auto* block = static_cast<Block*>(memory);
        block->next = list.head;
        list.head = block;
        ++list.count;
    }

private:
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    static constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    static constexpr bool kRecycle = false;
#else
    static constexpr bool kRecycle = true;
#endif
#else
    static constexpr bool kRecycle = true;
#endif

    struct Block {
        Block* next;
    };
    static_assert(sizeof(T) >= sizeof(Block), "a block holds the list's link");

    // The thread's kept blocks, handed back to the heap when it ends.
    struct List {
        Block* head = nullptr;
        std::size_t count = 0;
        ~List()
        {
            while (head) {
                Block* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    };

    static List& kept()
    {
        thread_local List list;
        return list;
    }
};

}  // namespace plat
