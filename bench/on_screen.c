/* When a program's window reaches the screen, seen from outside the program:
 * one pixel of the X server's screen, read back every half millisecond from
 * the start of the program.
 *
 *   on_screen X Y settle MS -- COMMAND [ARG...]
 *       starts COMMAND, waits MS milliseconds, prints the pixel at X,Y as
 *       RRGGBB (what the window shows once it has settled) and ends COMMAND;
 *   on_screen X Y wait RRGGBB TIMEOUT_MS -- COMMAND [ARG...]
 *       starts COMMAND and prints two times in milliseconds from its start:
 *       when the pixel first differed from what the screen showed before (the
 *       first paint there), and when it became RRGGBB (the window complete
 *       there), and the colour seen first; then ends COMMAND. Exit status 1
 *       when RRGGBB was not seen within TIMEOUT_MS.
 *
 * Build: cc -O2 on_screen.c -o on_screen -lX11 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static unsigned long pixel_at(Display* display, int x, int y)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        fprintf(stderr, "on_screen: cannot read the screen at %d,%d\n", x, y);
        exit(2);
    }
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return pixel;
}

static pid_t start(char** command)
{
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        perror(command[0]);
        _exit(127);
    }
    if (child < 0) {
        perror("fork");
        exit(2);
    }
    return child;
}

static void end(pid_t child)
{
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
}

static void usage(void)
{
    fputs("usage: on_screen X Y settle MS -- COMMAND...\n"
          "       on_screen X Y wait RRGGBB TIMEOUT_MS -- COMMAND...\n",
          stderr);
    exit(2);
}

int main(int argc, char** argv)
{
    if (argc < 6)
        usage();
    const int x = atoi(argv[1]), y = atoi(argv[2]);
    const int settle = strcmp(argv[3], "settle") == 0;
    const int args = settle ? 5 : 6;
    if ((!settle && strcmp(argv[3], "wait") != 0) || argc <= args + 1 || strcmp(argv[args], "--") != 0)
        usage();
    char** command = argv + args + 1;
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fputs("on_screen: no X display\n", stderr);
        return 2;
    }
    const struct timespec pause = { 0, 500000 };
    if (settle) {
        const pid_t child = start(command);
        const double until = now_ms() + atof(argv[4]);
        while (now_ms() < until)
            nanosleep(&pause, NULL);
        printf("%06lx\n", pixel_at(display, x, y));
        end(child);
        return 0;
    }
    const unsigned long complete = strtoul(argv[4], NULL, 16);
    const double timeout = atof(argv[5]);
    const unsigned long before = pixel_at(display, x, y);
    const double started = now_ms();
    const pid_t child = start(command);
    double first = -1, done = -1;
    unsigned long firstSeen = 0;
    for (;;) {
        const unsigned long pixel = pixel_at(display, x, y);
        const double t = now_ms() - started;
        if (first < 0 && pixel != before) {
            first = t;
            firstSeen = pixel;
        }
        if (pixel == complete) {
            done = t;
            break;
        }
        if (t > timeout)
            break;
        nanosleep(&pause, NULL);
    }
    end(child);
    if (done < 0) {
        fprintf(stderr, "on_screen: %06lx not seen at %d,%d within %.0f ms\n", complete, x, y, timeout);
        return 1;
    }
    printf("%.2f %.2f %06lx\n", first, done, firstSeen);
    return 0;
}
