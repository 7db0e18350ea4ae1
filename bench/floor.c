// The floor of a listing: what reading every directory of a tree costs on this machine, with
// nothing printed. Each directory is read with getdents64, each entry examined with one
// fstatat (and, unless -n, its user.DOSATTRIB attribute read with getxattr by path, as a lister
// of DOS attributes must), and every directory found is read in turn. With -t N the work is
// shared by N threads: directories, and parts of large directories, go to whichever thread is
// free, so the figure shows what the hardware allows. With -d it is the floor of a listing of
// directories alone: every directory is still read, but only the entries that getdents64 marks
// as directories (or leaves unmarked) are stat'ed and their attribute read.
//
// Usage: floor [-t threads] [-n] [-d] [-c] directory   (-c prints the count of entries examined)
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

enum { kChunk = 1024, kBlock = 32 * 1024 };

// One directory read: its names, shared by the parts that examine them.
struct Names {
  char *path;
  int fd;
  char **names;
  unsigned char *types;  // d_type of each name
  size_t count;
  size_t partsLeft;  // under the lock
};

struct Task {
  struct Task *next;
  char *dir;            // a directory to read, or
  struct Names *names;  // a part of one read: names[begin, end)
  size_t begin, end;
};

static struct {
  pthread_mutex_t lock;
  pthread_cond_t ready;
  struct Task *top;
  size_t pending;  // queued or running tasks
  int threads;
  int withAttribute;
  int directoriesOnly;
  size_t examined;
} pool = {PTHREAD_MUTEX_INITIALIZER, PTHREAD_COND_INITIALIZER, NULL, 0, 1, 1, 0, 0};

static void Push(struct Task *task) {
  pthread_mutex_lock(&pool.lock);
  task->next = pool.top;
  pool.top = task;
  pool.pending += 1;
  pthread_cond_signal(&pool.ready);
  pthread_mutex_unlock(&pool.lock);
}

static char *Join(const char *dir, const char *name) {
  size_t a = strlen(dir), b = strlen(name);
  char *path = malloc(a + b + 2);
  memcpy(path, dir, a);
  path[a] = '/';
  memcpy(path + a + 1, name, b + 1);
  return path;
}

static void Examine(struct Names *dir, size_t begin, size_t end) {
  char attribute[256];
  size_t examined = 0;
  for (size_t i = begin; i < end; ++i) {
    if (pool.directoriesOnly && dir->types[i] != DT_DIR && dir->types[i] != DT_UNKNOWN) continue;
    ++examined;
    struct stat status;
    if (fstatat(dir->fd, dir->names[i], &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (pool.withAttribute) {
      char *path = Join(dir->path, dir->names[i]);
      (void)getxattr(path, "user.DOSATTRIB", attribute, sizeof attribute);
      free(path);
    }
    if (S_ISDIR(status.st_mode)) {
      struct Task *task = calloc(1, sizeof *task);
      task->dir = Join(dir->path, dir->names[i]);
      Push(task);
    }
  }
  pthread_mutex_lock(&pool.lock);
  pool.examined += examined;
  int last = --dir->partsLeft == 0;
  pthread_mutex_unlock(&pool.lock);
  if (!last) return;
  close(dir->fd);
  for (size_t i = 0; i < dir->count; ++i) free(dir->names[i]);
  free(dir->names);
  free(dir->types);
  free(dir->path);
  free(dir);
}

static void Read(char *path) {
  int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    free(path);
    return;
  }
  struct Names *dir = calloc(1, sizeof *dir);
  dir->path = path;
  dir->fd = fd;
  size_t room = 0;
  static __thread char block[kBlock];
  for (;;) {
    ssize_t got = getdents64(fd, block, sizeof block);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const struct dirent64 *item = (const struct dirent64 *)(block + at);
      at += item->d_reclen;
      const char *name = item->d_name;
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
      if (dir->count == room) {
        room = room ? 2 * room : 64;
        dir->names = realloc(dir->names, room * sizeof *dir->names);
        dir->types = realloc(dir->types, room);
      }
      dir->types[dir->count] = item->d_type;
      dir->names[dir->count++] = strdup(name);
    }
  }
  size_t parts = pool.threads > 1 ? (dir->count + kChunk - 1) / kChunk : 1;
  if (parts == 0) parts = 1;
  dir->partsLeft = parts;
  for (size_t part = 1; part < parts; ++part) {
    struct Task *task = calloc(1, sizeof *task);
    task->names = dir;
    task->begin = part * kChunk;
    task->end = part + 1 == parts ? dir->count : (part + 1) * kChunk;
    Push(task);
  }
  Examine(dir, 0, parts == 1 ? dir->count : kChunk);
}

static void *Work(void *unused) {
  (void)unused;
  pthread_mutex_lock(&pool.lock);
  for (;;) {
    while (!pool.top && pool.pending) pthread_cond_wait(&pool.ready, &pool.lock);
    if (!pool.top) break;
    struct Task *task = pool.top;
    pool.top = task->next;
    pthread_mutex_unlock(&pool.lock);
    if (task->dir) {
      Read(task->dir);
    } else {
      Examine(task->names, task->begin, task->end);
    }
    free(task);
    pthread_mutex_lock(&pool.lock);
    if (--pool.pending == 0) pthread_cond_broadcast(&pool.ready);
  }
  pthread_mutex_unlock(&pool.lock);
  return NULL;
}

int main(int argc, char **argv) {
  int count = 0, option;
  while ((option = getopt(argc, argv, "t:ndc")) != -1) {
    if (option == 't') pool.threads = atoi(optarg);
    if (option == 'n') pool.withAttribute = 0;
    if (option == 'd') pool.directoriesOnly = 1;
    if (option == 'c') count = 1;
    if (option == '?') return 2;
  }
  if (optind + 1 != argc || pool.threads < 1) {
    fprintf(stderr, "usage: floor [-t threads] [-n] [-d] [-c] directory\n");
    return 2;
  }
  struct Task *first = calloc(1, sizeof *first);
  first->dir = strdup(argv[optind]);
  Push(first);
  pthread_t *threads = calloc((size_t)pool.threads, sizeof *threads);
  for (int i = 1; i < pool.threads; ++i) pthread_create(&threads[i], NULL, Work, NULL);
  Work(NULL);
  for (int i = 1; i < pool.threads; ++i) pthread_join(threads[i], NULL);
  if (count) printf("%zu\n", pool.examined);
  return 0;
}
