// A stand-in for the drawing converter: it speaks the converter's protocol and does what the
// first word of its input file says: "ok" writes a small DXF file, "status N" reports error N,
// "slow" reports progress and never ends (until it is stopped), "silent" writes the file and ends
// without ever reporting progress 100.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace {

unsigned char* openBlock() {
    const int fd = shm_open("/PLDCFMO", O_RDWR, 0);
    if (fd < 0) return nullptr;
    void* view = mmap(nullptr, 518, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return view == MAP_FAILED ? nullptr : static_cast<unsigned char*>(view);
}

void put(unsigned char* block, std::size_t offset, std::int32_t value) {
    if (block) std::memcpy(block + offset, &value, sizeof value);
}

std::string after(const std::string& argument, const char* prefix) {
    return argument.rfind(prefix, 0) == 0 ? argument.substr(std::strlen(prefix)) : std::string();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string input = after(argv[1], "-InputFile="), output = after(argv[2], "-OutputFile=");
    unsigned char* block = openBlock();
    std::string word;
    int status = 0;
    std::ifstream(input) >> word >> status;
    if (word == "status") {
        put(block, 0, status);
        put(block, 8, 100);
        return 0;
    }
    for (int percent = 20; percent <= 60; percent += 20) {
        put(block, 8, percent);
        usleep(20000);
    }
    if (word == "slow")
        for (;;)
            pause();
    std::ofstream(output)
        << "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\nCONVERTED\n10\n1\n20\n2\n0\nENDSEC\n0\nEOF\n";
    if (word != "silent") put(block, 8, 100);
    return 0;
}
