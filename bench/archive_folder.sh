#!/bin/sh
# Scores a folder of 100,000 generated archive files with ormix-score, next to
# two floors reading the same files: cat, and a C loop that opens, reads and
# closes each file. Usage: sh bench/archive_folder.sh [BUILD_DIR]
# The files go to /tmp/ormix-bench (kept between runs; delete it to renew).
set -e
build=${1:-build}
here=$(dirname "$0")
folder=/tmp/ormix-bench/archivum
sh "$here/make_archive_folder.sh" "$folder" 100000

# The C floor: one readdir pass, then open/read/close per "*.or?" file.
floor=/tmp/ormix-bench/read_each
if [ ! -x "$floor" ] || [ "$here/archive_folder.sh" -nt "$floor" ]; then
    cc -O2 -x c -o "$floor" - <<'C'
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>
int main(int argc, char** argv)
{
    DIR* dir = opendir(argv[1]);
    if (!dir || chdir(argv[1]) != 0)
        return 1;
    char buffer[65536];
    long files = 0, bytes = 0;
    struct dirent* entry;
    while ((entry = readdir(dir))) {
        size_t n = strlen(entry->d_name);
        if (n < 4 || entry->d_name[n - 4] != '.' || (entry->d_name[n - 3] | 32) != 'o'
            || (entry->d_name[n - 2] | 32) != 'r')
            continue;
        int fd = open(entry->d_name, O_RDONLY);
        if (fd < 0)
            continue;
        ssize_t got;
        while ((got = read(fd, buffer, sizeof buffer)) > 0)
            bytes += got;
        close(fd);
        ++files;
    }
    closedir(dir);
    printf("%ld files, %ld bytes\n", files, bytes);
    return 0;
}
C
fi

# cat gets the names from find (too many for one command line); ormix-score
# lists and sorts the folder itself.
hyperfine --warmup 1 --runs 5 \
    --command-name cat "find $folder -name '*.or?' -print0 | xargs -0 cat > /dev/null" \
    --command-name "C loop" "$floor $folder > /dev/null" \
    --command-name ormix-score "$build/ormix-score $folder > /dev/null"
