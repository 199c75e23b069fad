/* Loaded with LD_PRELOAD by startup_bench.py: notes the monotonic time of the first image a program
 * sends to the X server (its first frame) in the file named by FIRST_FRAME_FILE, then passes the call on. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct {
    unsigned int sequence;
} cookie_t;

/* The real function: Qt loads the xcb libraries privately with its platform plugin, where RTLD_NEXT does
 * not look. */
static void* real(const char* library, const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) {
        void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
        found = handle ? dlsym(handle, name) : NULL;
    }
    if (!found)
        abort();
    return found;
}

static void note_first_frame(void) {
    static int noted;
    if (noted)
        return;
    noted = 1;
    const char* path = getenv("FIRST_FRAME_FILE");
    if (!path)
        return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    FILE* file = fopen(path, "w");
    if (!file)
        return;
    fprintf(file, "%lld.%09ld\n", (long long)now.tv_sec, now.tv_nsec);
    fclose(file);
}

cookie_t xcb_shm_put_image(void* c, uint32_t drawable, uint32_t gc, uint16_t total_width, uint16_t total_height,
                           uint16_t src_x, uint16_t src_y, uint16_t src_width, uint16_t src_height, int16_t dst_x,
                           int16_t dst_y, uint8_t depth, uint8_t format, uint8_t send_event, uint32_t shmseg,
                           uint32_t offset) {
    static cookie_t (*next)(void*, uint32_t, uint32_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                            int16_t, int16_t, uint8_t, uint8_t, uint8_t, uint32_t, uint32_t);
    if (!next)
        *(void**)&next = real("libxcb-shm.so.0", "xcb_shm_put_image");
    note_first_frame();
    return next(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x, dst_y, depth,
                format, send_event, shmseg, offset);
}

cookie_t xcb_put_image(void* c, uint8_t format, uint32_t drawable, uint32_t gc, uint16_t width, uint16_t height,
                       int16_t dst_x, int16_t dst_y, uint8_t left_pad, uint8_t depth, uint32_t data_len,
                       const uint8_t* data) {
    static cookie_t (*next)(void*, uint8_t, uint32_t, uint32_t, uint16_t, uint16_t, int16_t, int16_t, uint8_t,
                            uint8_t, uint32_t, const uint8_t*);
    if (!next)
        *(void**)&next = real("libxcb.so.1", "xcb_put_image");
    note_first_frame();
    return next(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data);
}
